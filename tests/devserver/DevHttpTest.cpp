/*
 * Tests the development server's web side on two levels. The first tests call DevHttp::Get
 * directly and check status, type and body for pictures, profile data, themed art and a web
 * client's folder. The later ones start a whole DevServer, send raw HTTP/1.1 requests over a
 * socket and check what only exists there: headers, preflights, refused methods and cached files.
 * The last test also logs in over a WebSocket and follows the picture addresses it is given back
 * to the HTTP port.
 */
#include "devserver/DevArtTheme.h"
#include "devserver/DevGame.h"
#include "devserver/DevHttp.h"
#include "devserver/DevServer.h"
#include "support/TempDir.h"
#include "support/WsTestClient.h"

#include <SDL.h>
#include <SDL_image.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Width and height of a PNG, or {0, 0} when it does not decode.
std::pair<int, int> PngSize(const std::string& bytes) {
    // The stream reads straight from bytes without copying them, so bytes must outlive it. The PNG
    // loader leaves the stream open, which is why it is closed here whether or not decoding
    // worked.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_LoadPNG_RW(in);
    SDL_RWclose(in);
    if (surface == nullptr) return {0, 0};
    const std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// The alpha of a PNG's pixel, or -1 when it does not decode.
int AlphaAt(const std::string& bytes, int x, int y) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(in);
    SDL_RWclose(in);
    if (loaded == nullptr) return -1;
    // RGBA32 means the byte order R, G, B, A on any machine, so the alpha is the fourth byte. A
    // picture without an alpha channel reads as 255.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return -1;
    // The pitch is in bytes and may include padding, so rows are stepped by it and not by width *
    // 4. The point must lie inside the picture, as nothing here checks it.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const int alpha = p[3];
    SDL_FreeSurface(rgba);
    return alpha;
}

// The quotes in the name test JSON escaping. Nothing listens at the public base, which only turns
// up inside links. The art theme and the web client folder keep their defaults, and later tests
// rely on both being off.
DevHttp Http() {
    DevHttpSettings settings;
    settings.FbId = "777";
    settings.FbName = "Malee \"M\" Dev";
    settings.PublicBase = "http://127.0.0.1:9999";
    return DevHttp(settings);
}

TEST(DevHttpTest, PicturesComeInTheAskedSize) {
    struct Case {
        const char* Target;
        int Status;
        int Width;
        int Height;
    };
    // A missing size means 200x200, and neither the order of the parameters nor an unknown one
    // matters. Sizes of 0, 1025, below zero or not a number are refused with 400, not clamped. An
    // encoded slash in the id gives 404, just like a path of the wrong shape.
    const Case cases[] = {
        {"/10001234/picture?width=100&height=100", 200, 100, 100},
        {"/10001234/picture?width=200&height=200", 200, 200, 200},
        {"/AD123/picture", 200, 200, 200},
        {"/20000101/picture?height=64&width=32&type=large", 200, 32, 64},
        {"/1/picture?width=0&height=10", 400, 0, 0},
        {"/1/picture?width=1025&height=10", 400, 0, 0},
        {"/1/picture?width=ten&height=10", 400, 0, 0},
        {"/1/picture?width=-5", 400, 0, 0},
        {"/a%2fb/picture", 404, 0, 0},
        {"/../picture", 404, 0, 0},
        {"/1/picture/x", 404, 0, 0},
        {"/", 404, 0, 0},
        {"", 404, 0, 0},
    };
    const DevHttp http = Http();
    for (const auto& c : cases) {
        const DevHttpResponse r = http.Get(c.Target);
        EXPECT_EQ(r.Status, c.Status) << c.Target;
        // A refused request has no picture to measure, so the zero sizes in those rows are only
        // fillers.
        if (c.Status != 200) continue;
        EXPECT_EQ(r.ContentType, "image/png") << c.Target;
        EXPECT_EQ(PngSize(r.Body), std::make_pair(c.Width, c.Height)) << c.Target;
    }
}

TEST(DevHttpTest, EachIdKeepsItsOwnFace) {
    const DevHttp http = Http();
    const std::string a = http.Get("/1001/picture").Body;
    // The bytes are compared, so both the drawing and the PNG encoding must depend on nothing but
    // the request.
    EXPECT_EQ(http.Get("/1001/picture").Body, a);
    EXPECT_NE(http.Get("/1002/picture").Body, a);
}

TEST(DevHttpTest, MeAndTheGraphPictureRequest) {
    const DevHttp http = Http();
    const DevHttpResponse me = http.Get("/me?access_token=abc");
    ASSERT_EQ(me.Status, 200);
    EXPECT_EQ(me.ContentType, "application/json");
    // Comparing parsed values leaves key order and spacing free, while the quotes in the name must
    // survive the round trip.
    EXPECT_EQ(nlohmann::json::parse(me.Body), (nlohmann::json{{"id", "777"}, {"name", "Malee \"M\" Dev"}}));

    // The asked height and width come back as the query of a link built on PublicBase, which the
    // client then fetches as a second request.
    const DevHttpResponse graph = http.Get("/555?fields=picture.height(200).width(200)");
    ASSERT_EQ(graph.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(graph.Body)["picture"]["data"]["url"],
              "http://127.0.0.1:9999/555/picture?width=200&height=200");
    EXPECT_EQ(http.Get("/555").Status, 404);
}

TEST(DevHttpTest, TheArtThemeServesEverySlotInTheSizeOfItsPlace) {
    DevHttpSettings settings;
    settings.ArtTheme = true;
    const DevHttp http(settings);
    for (const auto& slot : DevArtTheme::Slots) {
        SCOPED_TRACE(slot.Name);
        const DevHttpResponse r = http.Get(std::string("/art/") + slot.Name + ".png");
        ASSERT_EQ(r.Status, 200);
        EXPECT_EQ(r.ContentType, "image/png");
        EXPECT_EQ(PngSize(r.Body), std::make_pair(slot.Width, slot.Height));
        EXPECT_EQ(http.Get(std::string("/art/") + slot.Name + ".png").Body, r.Body)
            << "the same picture again";
    }
    // The table and the dealer lie over other art: their corners are see-through,
    // the backgrounds are not.
    EXPECT_EQ(AlphaAt(http.Get("/art/bg_gameroom.png").Body, 2, 2), 0);
    EXPECT_EQ(AlphaAt(http.Get("/art/dealer.png").Body, 2, 2), 0);
    EXPECT_EQ(AlphaAt(http.Get("/art/bg_lobby.png").Body, 2, 2), 255);
    EXPECT_EQ(AlphaAt(http.Get("/art/bg_back.png").Body, 640, 360), 255);
    // Refused in turn: a name without its extension, a name that is no slot, an empty name, a path
    // leading out of the folder and a doubled extension.
    for (const char* target :
         {"/art/bg_lobby", "/art/felt.png", "/art/", "/art/../me.png", "/art/ads.png.png"})
        EXPECT_EQ(http.Get(target).Status, 404) << target;
    EXPECT_EQ(Http().Get("/art/bg_lobby.png").Status, 404) << "no theme without the switch";
}

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, which puts the bytes in the file before anyone reads it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A web client's build folder, with files beside it that must not be served.
struct WebClientFolder {
    TestSupport::TempDir Dir{"hp-webclient"};
    WebClientFolder() {
        WriteFile(Dir / "client/harlowpine.html", "<!doctype html><title>game</title>");
        WriteFile(Dir / "client/harlowpine.js", "var Module = {};");
        // The length is given because the data starts with a zero byte: built from the bare
        // literal, the string would be empty.
        WriteFile(Dir / "client/harlowpine.wasm", std::string("\0asm\1\0\0\0", 8));
        WriteFile(Dir / "client/harlowpine.data", std::string("\x01\x02\0\xff", 4));
        WriteFile(Dir / "client/notes.txt", "not for the page");
        WriteFile(Dir / "client/.hidden.js", "hidden");
        WriteFile(Dir / "client/deeper/inner.js", "below the folder");
        WriteFile(Dir / "outside.js", "outside the folder");
        // A folder with a servable name, so that checking the extension alone is not enough.
        std::filesystem::create_directories(Dir / "client/folder.js");
    }
    // The served folder is one level below the temporary one, which leaves outside.js exactly
    // where a ".." would lead.
    std::string Path() const { return Dir / "client"; }
};

TEST(DevHttpTest, ServesTheWebClientFolderByNameWithItsTypes) {
    const WebClientFolder folder;
    DevHttpSettings settings;
    settings.WebClientDir = folder.Path();
    const DevHttp http(settings);
    struct Case {
        const char* Target;
        int Status;
        const char* Type;
        std::string Body;
    };
    // A bare "/" answers with the client's page, and a query does not affect which file is found.
    // The 404 rows cover an unlisted type, a hidden file, a subfolder and a parent folder in plain
    // and encoded form, a folder named like a script, a missing file and a target without its
    // leading slash. They all get the same body.
    const Case cases[] = {
        {"/harlowpine.html?server=127.0.0.1:5003&lang=en", 200, "text/html; charset=utf-8",
         "<!doctype html><title>game</title>"},
        {"/", 200, "text/html; charset=utf-8", "<!doctype html><title>game</title>"},
        {"/?server=127.0.0.1:5003", 200, "text/html; charset=utf-8", "<!doctype html><title>game</title>"},
        {"/harlowpine.js", 200, "text/javascript; charset=utf-8", "var Module = {};"},
        {"/harlowpine.wasm", 200, "application/wasm", std::string("\0asm\1\0\0\0", 8)},
        {"/harlowpine.data", 200, "application/octet-stream", std::string("\x01\x02\0\xff", 4)},
        {"/notes.txt", 404, "text/plain", "not found\n"},
        {"/.hidden.js", 404, "text/plain", "not found\n"},
        {"/deeper/inner.js", 404, "text/plain", "not found\n"},
        {"/deeper%2finner.js", 404, "text/plain", "not found\n"},
        {"/../outside.js", 404, "text/plain", "not found\n"},
        {"/..%2foutside.js", 404, "text/plain", "not found\n"},
        {"/folder.js", 404, "text/plain", "not found\n"},
        {"/missing.wasm", 404, "text/plain", "not found\n"},
        {"harlowpine.js", 404, "text/plain", "not found\n"},
    };
    for (const auto& c : cases) {
        const DevHttpResponse answer = http.Get(c.Target);
        EXPECT_EQ(answer.Status, c.Status) << c.Target;
        EXPECT_EQ(answer.ContentType, c.Type) << c.Target;
        EXPECT_EQ(answer.Body, c.Body) << c.Target;
    }
    // The pictures and pages beside it still answer.
    EXPECT_EQ(PngSize(http.Get("/42/picture?width=64&height=64").Body), std::make_pair(64, 64));
    EXPECT_EQ(http.Get("/truemoney.php").Body, "1");
    // Http() sets no WebClientDir, so neither the page nor the root may answer.
    EXPECT_EQ(Http().Get("/harlowpine.html").Status, 404) << "no client without the folder";
    EXPECT_EQ(Http().Get("/").Status, 404);
}

// One HTTP/1.1 request over a real socket; the whole answer, headers included.
std::string Send(int port, const std::string& request) {
    namespace net = boost::asio;
    net::io_context io;
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    net::write(socket, net::buffer(request));
    std::string answer;
    boost::system::error_code ec;
    // Reads until the server closes the connection, so the request must say "Connection: close" or
    // this may wait on. The close is reported as an end-of-file error, and taking it in ec keeps
    // read from throwing.
    net::read(socket, net::dynamic_buffer(answer), ec);
    return answer;
}

std::string Fetch(int port, const std::string& target) {
    return Send(port, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The value of a header field in a whole answer (names compared without case); empty when absent.
std::string Field(const std::string& answer, const std::string& name) {
    const std::string wanted = Lower(name);
    // Cuts the answer at the blank line, so text in the body cannot pass for a header.
    const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
    // At each turn, at is the line break before the line to be read, so starting from the first
    // one skips the status line. After "HTTP/1.1 200 OK" at is 15 and the first field starts at
    // 17.
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos) {
        const std::size_t end = head.find("\r\n", at + 2);
        const std::string line =
            head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && Lower(line.substr(0, colon)) == wanted) {
            // Skips the spaces after the colon. A field with no value gives an empty string, the
            // same as an absent one.
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        at = end;
    }
    return {};
}

TEST(DevHttpServerTest, PagesFromAnotherOriginMayReadEveryAnswer) {
    // Declared before the server, so the folder is destroyed after it and is there for as long as
    // files may be served.
    const WebClientFolder folder;
    DevServer server;
    DevServerConfig config;
    // With port 0 the system picks a free one, so tests do not collide. The real number is known
    // only after Start and is read from HttpPort().
    config.FirstPort = 0;
    config.EphemeralGamePorts = true;
    config.ArtTheme = true;
    config.WebClientDir = folder.Path();
    ASSERT_TRUE(server.Start(config));
    const int port = server.HttpPort();
    const std::string origin = "Origin: http://localhost:" + std::to_string(port) + "\r\n";
    // Covers generated, stored and fixed answers as well as a 404: without the header on an error,
    // a browser would hide even the status from a page of another origin.
    for (const char* target : {"/42/picture?width=50&height=50", "/art/bg_lobby.png", "/onetocall.php",
                               "/truemoney.php", "/me", "/missing/x/y", "/harlowpine.wasm"}) {
        const std::string answer = Send(port, std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\n" +
                                                  origin + "Connection: close\r\n\r\n");
        EXPECT_EQ(Field(answer, "Access-Control-Allow-Origin"), "*") << target << "\n" << answer;
    }
    const std::string wasm = Fetch(port, "/harlowpine.wasm");
    // Calling rfind with position 0 looks only at the start of the text, so this is a "starts
    // with" check.
    EXPECT_EQ(wasm.rfind("HTTP/1.1 200", 0), 0u) << wasm;
    EXPECT_EQ(Field(wasm, "Content-Type"), "application/wasm");
    EXPECT_EQ(Field(wasm, "Content-Length"), "8");
    // With no-cache a browser may keep the file but has to ask before using it again, which is
    // what makes the ETag exchange in the next test happen.
    EXPECT_EQ(Field(wasm, "Cache-Control"), "no-cache");
    const std::string page = Fetch(port, "/?server=127.0.0.1:1");
    EXPECT_EQ(Field(page, "Content-Type"), "text/html; charset=utf-8") << page;

    // A preflight is allowed plain reads; other methods are refused.
    const std::string preflight =
        Send(port, "OPTIONS /42/picture HTTP/1.1\r\nHost: x\r\n" + origin +
                       "Access-Control-Request-Method: GET\r\nAccess-Control-Request-Headers: x-a\r\n"
                       "Connection: close\r\n\r\n");
    EXPECT_EQ(preflight.rfind("HTTP/1.1 204", 0), 0u) << preflight;
    EXPECT_EQ(Field(preflight, "Access-Control-Allow-Origin"), "*");
    // The list matches the refusal below: POST is not offered here and gets a 405.
    EXPECT_EQ(Field(preflight, "Access-Control-Allow-Methods"), "GET, HEAD");
    const std::string post = Send(port, "POST /me HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n"
                                        "Connection: close\r\n\r\n");
    EXPECT_EQ(post.rfind("HTTP/1.1 405", 0), 0u) << post;
    EXPECT_TRUE(server.Stop());
}

TEST(DevHttpServerTest, AWebClientFileTheBrowserHoldsIsNotSentAgainUntilItChanges) {
    const WebClientFolder folder;
    DevServer server;
    DevServerConfig config;
    config.FirstPort = 0;
    config.EphemeralGamePorts = true;
    config.WebClientDir = folder.Path();
    ASSERT_TRUE(server.Start(config));
    const int port = server.HttpPort();
    // The tag is sent exactly as given, so it must include its quotes. Field leaves them on, which
    // lets an ETag be passed straight back.
    auto ask = [port](const std::string& tag) {
        return Send(port, "GET /harlowpine.wasm HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + tag +
                              "\r\nConnection: close\r\n\r\n");
    };
    const std::string first = Fetch(port, "/harlowpine.wasm");
    const std::string tag = Field(first, "ETag");
    ASSERT_FALSE(tag.empty()) << first;
    const std::string again = ask(tag);
    EXPECT_EQ(again.rfind("HTTP/1.1 304", 0), 0u) << again;
    EXPECT_EQ(again.substr(again.find("\r\n\r\n") + 4), "") << "no body with a not-modified";
    // A tag the server did not hand out must bring the whole file, not a 304.
    EXPECT_EQ(ask("\"other\"").rfind("HTTP/1.1 200", 0), 0u);
    // A rebuilt file has another tag: the old one gets the whole file.
    WriteFile(folder.Dir / "client/harlowpine.wasm", std::string("\0asm\1\0\0\0\0", 9));
    // The server is still running and the new file is one byte longer, so a length of 9 shows that
    // it was read from disk again.
    const std::string rebuilt = ask(tag);
    EXPECT_EQ(rebuilt.rfind("HTTP/1.1 200", 0), 0u) << rebuilt;
    EXPECT_EQ(Field(rebuilt, "Content-Length"), "9");
    EXPECT_NE(Field(rebuilt, "ETag"), tag);
    EXPECT_TRUE(server.Stop());
}

TEST(DevHttpServerTest, ServesOnItsOwnPort) {
    DevServer server;
    DevServerConfig config;
    config.FirstPort = 0;
    config.EphemeralGamePorts = true;
    config.FbName = "Somchai Test";
    ASSERT_TRUE(server.Start(config));
    ASSERT_GT(server.HttpPort(), 0);
    const auto lines = server.PortLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "http " + std::to_string(server.HttpPort())),
              lines.end());

    const std::string me = Fetch(server.HttpPort(), "/me");
    EXPECT_EQ(me.rfind("HTTP/1.1 200", 0), 0u) << me;
    // Only the name was configured, so the id is the default one. Unlike the parsed comparison
    // above, this fixes the exact text, including key order and the lack of spaces.
    EXPECT_NE(me.find(R"({"id":"10001234","name":"Somchai Test"})"), std::string::npos) << me;
    const std::string picture = Fetch(server.HttpPort(), "/42/picture?width=100&height=100");
    const std::size_t body = picture.find("\r\n\r\n");
    // Has to stop the test here: npos + 4 wraps round to 3, so substr would return most of the
    // answer instead of failing.
    ASSERT_NE(body, std::string::npos);
    EXPECT_NE(picture.find("image/png"), std::string::npos);
    EXPECT_EQ(PngSize(picture.substr(body + 4)), std::make_pair(100, 100));
    EXPECT_EQ(Fetch(server.HttpPort(), "/x/y/z").rfind("HTTP/1.1 404", 0), 0u);
    EXPECT_TRUE(server.Stop());
}

TEST(DevHttpServerTest, ThePlayerInformationPointsAtTheTheme) {
    struct Case {
        bool Theme;
        std::string Base;
    };
    // A theme without a base uses the server's own address, and one with a base uses that instead.
    // With neither theme nor base there are no picture addresses at all.
    const Case cases[] = {{true, ""}, {false, ""}, {true, "http://art.example:81"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Theme ? "theme" : "no theme") + " base '" + c.Base + "'");
        DevServer server;
        DevServerConfig config;
        config.FirstPort = 0;
        config.EphemeralGamePorts = true;
        config.ArtTheme = c.Theme;
        config.ArtBaseUrl = c.Base;
        ASSERT_TRUE(server.Start(config));
        WsTestClient first;
        ASSERT_TRUE(first.Connect("127.0.0.1", server.FirstPort()));
        // The server speaks first, so its LOGIN is read before ours is sent. A failed read becomes
        // "(none)" and shows up as an ordinary mismatch.
        ASSERT_EQ(first.Read().value_or("(none)"), "LOGIN");
        ASSERT_TRUE(first.Send("LOGIN#AD9#Guest#1.0#"));
        const auto info = first.ReadCommand("USERINFO");
        ASSERT_TRUE(info.has_value());
        std::vector<std::string> f;
        for (auto field : DevGame::Split(*info))
            f.emplace_back(field);
        ASSERT_GE(f.size(), 42u);
        const std::string own = "http://127.0.0.1:" + std::to_string(server.HttpPort());
        for (std::size_t i = 0; i < DevArtTheme::Slots.size(); ++i) {
            const DevArtTheme::Slot& slot = DevArtTheme::Slots[i];
            // The picture addresses start at field 32 and follow the order of Slots, so slot 0 is
            // field 32 and slot 1 is field 33. Reordering the slots would move the addresses in
            // the message.
            const std::string& url = f[32 + i];
            if (!c.Theme && c.Base.empty()) {
                EXPECT_EQ(url, "0") << slot.Name;
                continue;
            }
            const std::string base = c.Base.empty() ? own : c.Base;
            EXPECT_EQ(url, base + "/art/" + slot.Name + ".png");
            // An address under another base can only be compared as text, since this server does
            // not answer for that host.
            if (base != own) continue;
            // Cutting off the server's own address leaves the path, such as "/art/bg_lobby.png",
            // so the fetch proves that the link handed out really works.
            const std::string answer = Fetch(server.HttpPort(), url.substr(own.size()));
            EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << slot.Name;
            const std::size_t body = answer.find("\r\n\r\n");
            ASSERT_NE(body, std::string::npos);
            EXPECT_EQ(PngSize(answer.substr(body + 4)), std::make_pair(slot.Width, slot.Height)) << slot.Name;
        }
        EXPECT_TRUE(server.Stop());
    }
}

} // namespace
