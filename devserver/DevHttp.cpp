/*
 * Turns a request target into a finished answer, with no socket involved. Get cuts off the query
 * and tries its routes in a fixed order: web client files, fixed pages and the profile, artwork,
 * then paths that begin with an id. A route helper that returns nothing lets the next route try,
 * while a response ends the search whatever its status. Query values come out as raw pieces of the
 * target, so code that shows them has to decode and then escape them. The picture cache is the one
 * thing that changes between requests, and it has its own lock.
 */
#include "DevHttp.h"

#include "DevArtTheme.h"
#include "DevAvatar.h"
#include "DevLog.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr int DefaultPictureSize = 200;

DevHttpResponse Text(int status, std::string body) {
    return {status, "text/plain", std::move(body), {}};
}

// A size from the query: the default when absent, nothing when unusable.
std::optional<int> Size(std::string_view text) {
    if (text.empty()) return DefaultPictureSize;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters count as unusable too: "300" gives 300, but for "12px" the parse stops
    // at the "p", short of the end, and nothing is returned. A number too big for an int fails
    // through ec.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < DevAvatar::MinSize || value > DevAvatar::MaxSize) return std::nullopt;
    return value;
}

} // namespace

bool DevHttp::IsSafeId(std::string_view id) {
    // The dot is an allowed character, so "." and ".." have to be refused by name; as path parts
    // they mean a folder, not an id.
    if (id.empty() || id.size() > 64 || id == "." || id == "..") return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Takes one pair off the front per round and stops at the first whose name equals the key, so a
// repeated key yields its first value. With "width=50&height=60" and key "height", round one drops
// "width=50" and round two returns "60". A key without "=" gives the same empty view as an absent
// one. The result points into the query and is still percent-encoded.
std::string_view DevHttp::QueryValue(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) == key)
            return eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    }
    return {};
}

std::string DevHttp::PercentDecode(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            // Two hex digits make one byte: "%2F" gives 2 * 16 + 15 = 47, a slash. The bytes are
            // not checked as UTF-8, and skipping both digits keeps a decoded "%" from starting
            // another escape.
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Both kinds of quote are replaced along with the angle brackets, because PaymentPage puts the
// result inside a quoted attribute as well as between tags.
std::string DevHttp::HtmlEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// The payment provider's page: it takes no money; it shows the order it got.
DevHttpResponse PaymentPage(std::string_view query) {
    struct Row {
        const char* Key;
        const char* Caption;
    };
    // Key serves twice, as the query parameter to look up and as the id of the table cell that
    // shows its value. A parameter missing from the query still gets its row, with an empty cell.
    static const Row kRows[] = {
        {"merchantid", "Merchant"}, {"mref_id", "Order"},        {"gameid", "Game"}, {"cus_id", "Player"},
        {"channel", "Channel"},     {"back_url", "Return page"}, {"r", "Route"}};
    std::string rows;
    for (const auto& row : kRows) {
        const std::string value = DevHttp::PercentDecode(DevHttp::QueryValue(query, row.Key));
        rows += "<tr><th>" + std::string(row.Caption) + "</th><td id=\"" + row.Key + "\">" +
                DevHttp::HtmlEscape(value) + "</td></tr>\n";
    }
    const std::string order = DevHttp::PercentDecode(DevHttp::QueryValue(query, "mref_id"));
    const std::string channel = DevHttp::PercentDecode(DevHttp::QueryValue(query, "channel"));
    const std::string player = DevHttp::PercentDecode(DevHttp::QueryValue(query, "cus_id"));
    DevLog()->info("[http] payment page: order '{}' channel '{}' player '{}'", order, channel, player);
    const std::string back = DevHttp::PercentDecode(DevHttp::QueryValue(query, "back_url"));
    // Only http and https addresses become a link, since escaping alone would not stop a
    // "javascript:" address from running when clicked. Other values still appear as text in the
    // table.
    const bool linkable = back.rfind("http://", 0) == 0 || back.rfind("https://", 0) == 0;
    std::string body =
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Payment (development)</title>\n"
        "<style>body{font-family:sans-serif;margin:3em;background:#f4f5f7}table{border-collapse:collapse}"
        "th,td{padding:.4em 1em;text-align:left;border-bottom:1px solid #ccd}</style></head>\n"
        "<body><h1>Payment page</h1>\n<p>The development server's stand-in: no money is taken.</p>\n"
        "<table>\n" +
        rows + "</table>\n";
    if (linkable) body += "<p><a href=\"" + DevHttp::HtmlEscape(back) + "\">Back to the merchant</a></p>\n";
    body += "</body></html>\n";
    return {200, "text/html; charset=utf-8", std::move(body)};
}

} // namespace

DevHttpResponse DevHttp::ArtPicture(std::string_view file) const {
    if (!file.ends_with(".png")) return Text(404, "not found\n");
    const std::string_view slot = file.substr(0, file.size() - 4);
    // Held while the picture is painted as well, so two requests for a new slot cannot both paint
    // it; the price is that other artwork requests wait meanwhile.
    std::lock_guard lock(mArtLock);
    auto it = mArt.find(slot);
    if (it == mArt.end()) {
        std::string png = DevArtTheme::Png(slot);
        // An empty result is not stored, so unknown slot names do not make the cache grow.
        if (png.empty()) return Text(404, "not found\n");
        it = mArt.emplace(std::string(slot), std::move(png)).first;
    }
    // Copies the picture out of the cache, so the answer does not depend on the map once the lock
    // is released.
    return {200, "image/png", it->second};
}

std::string_view DevHttp::WebClientType(std::string_view name) {
    struct Kind {
        std::string_view Extension;
        std::string_view Type;
    };
    static constexpr Kind kKinds[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".webmanifest", "application/manifest+json"},
    };
    for (const auto& kind : kKinds)
        if (name.size() > kind.Extension.size() && name.ends_with(kind.Extension)) return kind.Type;
    return {};
}

std::optional<DevHttpResponse> DevHttp::WebClientFile(std::string_view path) const {
    // Returning nothing here means "not a web client file", and Get goes on to its other routes.
    // An id path such as "/10001234/picture" falls through this way, because its slash fails the
    // name check below.
    if (mSettings.WebClientDir.empty() || path.empty() || path[0] != '/') return std::nullopt;
    std::string_view name = path.substr(1);
    if (name.empty()) name = "harlowpine.html";
    // One name in the folder itself: no folders, no hidden files, nothing to climb out with.
    if (!IsSafeId(name) || name[0] == '.') return std::nullopt;
    const std::string_view type = WebClientType(name);
    // The type table doubles as the list of what may be served: a file in the folder with another
    // extension is treated as if it were not there.
    if (type.empty()) return std::nullopt;
    const std::filesystem::path file = std::filesystem::path(mSettings.WebClientDir) / std::string(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened ends here with a 500 instead of falling through to
    // the id routes, which would hide the cause behind a 404.
    if (!in.good() && !in.eof()) return Text(500, "cannot read the file\n");
    DevHttpResponse answer{200, std::string(type), std::move(body), {}};
    // A rebuilt client is picked up at the next load; until then the browser
    // keeps its copy (and what it compiled of it) on a "not modified".
    answer.Headers.emplace_back("Cache-Control", "no-cache");
    // The tag joins the body size and the modification time, both in hex, so a 4096-byte file gets
    // a tag starting with "1000-". The quotes belong to the tag, and DevHttpSession compares it
    // with them included.
    const auto written = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%zx-%llx\"", answer.Body.size(),
                  static_cast<unsigned long long>(written));
    answer.Headers.emplace_back("ETag", tag);
    return answer;
}

DevHttpResponse DevHttp::Get(std::string_view target) const {
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    const std::string_view query =
        mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);

    // Comes first, so a file in the client folder wins over a later route with the same path.
    if (auto file = WebClientFile(path)) return std::move(*file);

    if (path == "/onetocall.php" || path == "/truemoney.php")
        return Text(200, mSettings.TopUpOpen ? "1" : "0");
    if (path == "/web/index.php") return PaymentPage(query);
    if (path == "/ppp/Merchant_site_back.aspx")
        return {200, "text/html; charset=utf-8",
                "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Back</title></head>"
                "<body><p>Thank you. Go back to the game and sign in again to see your "
                "chips.</p></body></html>\n"};

    if (path == "/me") {
        const nlohmann::json me = {{"id", mSettings.FbId}, {"name", mSettings.FbName}};
        return {200, "application/json", me.dump()};
    }
    if (mSettings.ArtTheme && path.starts_with("/art/")) return ArtPicture(path.substr(5));
    if (path.size() < 2 || path[0] != '/') return Text(404, "not found\n");
    // Splits "/10001234/picture" into the id "10001234" and the tail "/picture". The tail keeps
    // its slash, so "/10001234" has an empty tail while "/10001234/" does not and ends in the 404.
    const std::string_view rest = path.substr(1);
    const std::size_t slash = rest.find('/');
    const std::string_view id = rest.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (!IsSafeId(id)) return Text(404, "not found\n");

    if (tail == "/picture") {
        const auto width = Size(QueryValue(query, "width"));
        const auto height = Size(QueryValue(query, "height"));
        // A missing size has already become the default, so this refuses only sizes that were
        // given and are unusable.
        if (!width || !height) return Text(400, "width and height must be 1 to 1024\n");
        std::string png = DevAvatar::Png(id, *width, *height);
        if (png.empty()) return Text(500, "cannot draw the picture\n");
        return {200, "image/png", std::move(png)};
    }
    // Compares the raw value by its beginning, so "picture.width(200)" matches as well as plain
    // "picture".
    if (tail.empty() && QueryValue(query, "fields").starts_with("picture")) {
        const std::string url =
            mSettings.PublicBase + "/" + std::string(id) + "/picture?width=200&height=200";
        // The nested braces build objects, giving {"id": ..., "picture": {"data": {"url": ...}}}.
        // The id needs no escaping in the address because IsSafeId has limited its characters.
        const nlohmann::json answer = {{"id", std::string(id)}, {"picture", {{"data", {{"url", url}}}}}};
        return {200, "application/json", answer.dump()};
    }
    return Text(404, "not found\n");
}
