#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

// What the HTTP stand-in answers, without any transport.
struct DevHttpResponse {
    int Status = 404;
    std::string ContentType = "text/plain";
    std::string Body;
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
};

// The stand-in for the Graph API: player pictures at "/{id}/picture?width=W&height=H"
// (200 x 200 without a size), the signed-in profile at "/me", and the Graph
// picture request "/{id}?fields=picture..." that answers with the picture's address.
// Also the payment provider's pages: the channel status checks
// "/onetocall.php" and "/truemoney.php", the payment page "/web/index.php"
// (it shows the order it received) and the merchant's return page
// "/ppp/Merchant_site_back.aspx".
// With the art theme on it also serves the operator's artwork at "/art/{slot}.png".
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

  private:
    DevHttpResponse ArtPicture(std::string_view file) const;

    DevHttpSettings mSettings;
    // The theme's pictures, painted at their first request.
    mutable std::mutex mArtLock;
    mutable std::map<std::string, std::string, std::less<>> mArt;
};
