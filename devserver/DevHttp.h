#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the HTTP stand-in answers, without any transport.
struct DevHttpResponse {
    int Status = 404;
    std::string ContentType = "text/plain";
    std::string Body;
    // Further header fields, e.g. Cache-Control.
    std::vector<std::pair<std::string, std::string>> Headers;
};

struct DevHttpSettings {
    // The Facebook profile that "/me" reports.
    std::string FbId = "10001234";
    std::string FbName = "Somchai Dev";
    // "http://host:port" of the stand-in itself, for picture addresses in answers.
    std::string PublicBase;
    // What the top-up status pages say: "1" open, "0" closed.
    bool TopUpOpen = true;
    // Serve the operator theme's pictures at "/art/{slot}.png".
    bool ArtTheme = false;
    // The web client's build folder (harlowpine.html, .js, .wasm, .data); empty serves none.
    std::string WebClientDir;
};

// The stand-in for the Graph API: player pictures at "/{id}/picture?width=W&height=H"
// (200 x 200 without a size), the signed-in profile at "/me", and the Graph
// picture request "/{id}?fields=picture..." that answers with the picture's address.
// Also the payment provider's pages: the channel status checks
// "/onetocall.php" and "/truemoney.php", the payment page "/web/index.php"
// (it shows the order it received) and the merchant's return page
// "/ppp/Merchant_site_back.aspx".
// With the art theme on it also serves the operator's artwork at "/art/{slot}.png".
// With a web client folder it serves that folder's files by name at the top
// ("/harlowpine.html", "/harlowpine.wasm" ...; "/" is harlowpine.html), in front of
// the pictures; only files of the kinds a page loads, and never below the folder.
class DevHttp {
  public:
    explicit DevHttp(DevHttpSettings settings) : mSettings(std::move(settings)) {}

    // Answers a GET of `target` (path and query as sent).
    DevHttpResponse Get(std::string_view target) const;
    const DevHttpSettings& Settings() const { return mSettings; }

    // Ids travel in paths and JSON: letters, digits, "_", "-" and "." only.
    static bool IsSafeId(std::string_view id);
    // The value of `key` in a query ("a=1&b=2"); empty when absent.
    static std::string_view QueryValue(std::string_view query, std::string_view key);
    // "%XX" decoded and "+" read as a space; a broken escape stays as it is.
    static std::string PercentDecode(std::string_view text);
    // Text made safe inside HTML.
    static std::string HtmlEscape(std::string_view text);
    // The Content-Type of a web client file by its name; empty for a kind not served.
    static std::string_view WebClientType(std::string_view name);

  private:
    DevHttpResponse ArtPicture(std::string_view file) const;
    // The web client's file at `path`; nothing when it is not one.
    std::optional<DevHttpResponse> WebClientFile(std::string_view path) const;

    DevHttpSettings mSettings;
    // The theme's pictures, painted at their first request.
    mutable std::mutex mArtLock;
    mutable std::map<std::string, std::string, std::less<>> mArt;
};
