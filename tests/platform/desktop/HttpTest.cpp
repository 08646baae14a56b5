/*
 * Drives the real HTTP client against a local test server, and the fake client by hand. A request
 * is started with Get(), and its callback is waited for by pumping Deliver() on the test's own
 * thread. Failures are expected as an HttpResponse with Error filled, not as exceptions, so one
 * helper serves good and bad addresses alike. Downloaded bodies are also passed to the picture
 * decoder, to cover the way from the network to an image.
 */
#include "platform/Pump.h"
#include "platform/TestHttpServer.h"

#include "platform/desktop/BeastHttp.h"
#include "platform/Picture.h"
#include "support/fakes/FakeHttp.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace Platform;

namespace {

struct Results {
    std::map<uint64_t, HttpResponse> ById;
    std::function<void(const HttpResponse&)> For(uint64_t* id) {
        return [this, id](const HttpResponse& r) { ById[*id] = r; };
    }
};

// Makes one request look synchronous: starts it, then pumps Deliver() until the callback has
// filled got. The limit is 20 seconds in place of the usual five. If time runs out, the failure is
// recorded and an empty response is returned, so the caller's checks still run.
HttpResponse Fetch(BeastHttp& http, const std::string& url) {
    std::optional<HttpResponse> got;
    http.Get(url, [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(PumpUntil([&] { http.Deliver(); }, [&] { return got.has_value(); }, std::chrono::seconds(20)))
        << url;
    return got.value_or(HttpResponse{});
}

} // namespace

TEST(BeastHttp, AnswersStatusAndBody) {
    TestHttpServer server;
    BeastHttp http;
    struct Case {
        const char* Path;
        int Status;
        const char* Body;
        bool Ok;
    };
    // The redirect row expects the final answer of /ok, not the 302. The missing row shows that a
    // 404 is a complete answer: Error stays empty and the body is kept, but Ok() is false.
    const Case cases[] = {
        {"/ok", 200, "hello", true},
        {"/redirect", 200, "hello", true},
        {"/missing", 404, "not here", false},
    };
    for (const auto& c : cases) {
        HttpResponse r = Fetch(http, server.Url(c.Path));
        EXPECT_EQ(r.Status, c.Status) << c.Path;
        EXPECT_EQ(r.Body, c.Body) << c.Path;
        EXPECT_EQ(r.Error, "") << c.Path;
        EXPECT_EQ(r.Ok(), c.Ok) << c.Path;
    }
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(BeastHttp, RefusesBodiesOverTheCap) {
    TestHttpServer server;
    BeastHttp http;
    // The first body announces its 17 MiB in advance; the second is chunked, so its size shows
    // only while it is being read. Both must end in the same error, with no partial body handed
    // over.
    for (const char* path : {"/big", "/bigchunk"}) {
        HttpResponse r = Fetch(http, server.Url(path));
        EXPECT_EQ(r.Error, "body too large") << path;
        EXPECT_TRUE(r.Body.empty()) << path;
        EXPECT_FALSE(r.Ok()) << path;
    }
}

TEST(BeastHttp, ReportsTransportFailures) {
    BeastHttp http;
    // A port where no server is expected, a scheme that is not HTTP, and text that is no address:
    // each must come back through the callback as an error.
    for (const char* url : {"http://127.0.0.1:1/x", "ftp://127.0.0.1/file", "not a url"}) {
        HttpResponse r = Fetch(http, url);
        EXPECT_FALSE(r.Error.empty()) << url;
        EXPECT_FALSE(r.Ok()) << url;
    }
}

TEST(BeastHttp, CancelledRequestNeverCallsBack) {
    TestHttpServer server;
    BeastHttp http;
    bool slowCalled = false;
    std::optional<HttpResponse> ok;
    uint64_t slow = http.Get(server.Url("/slow"), [&](const HttpResponse&) { slowCalled = true; });
    http.Get(server.Url("/ok"), [&](const HttpResponse& r) { ok = r; });
    EXPECT_EQ(http.Pending(), 2u);
    http.Cancel(slow);
    // Cancel takes the request off the count at once, without waiting for the server's answer.
    EXPECT_EQ(http.Pending(), 1u);
    ASSERT_TRUE(PumpUntil([&] { http.Deliver(); }, [&] { return ok.has_value(); }));
    // The condition is never true, so this pumps for the whole 1300 ms, long enough for the answer
    // that /slow sends after one second. The result is false by design and is not checked.
    PumpUntil([&] { http.Deliver(); }, [] { return false; }, std::chrono::milliseconds(1300));
    EXPECT_FALSE(slowCalled);
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(BeastHttp, DownloadedNonPictureFailsToDecodeCleanly) {
    TestHttpServer server;
    BeastHttp http;
    server.SetFile("<html>this is not a picture</html>");
    HttpResponse r = Fetch(http, server.Url("/file"));
    // The download itself succeeds, since the client does not judge the content; refusing it is
    // the decoder's part.
    ASSERT_TRUE(r.Ok());
    std::string error;
    EXPECT_FALSE(DecodePicture(r.Body, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(BeastHttp, DownloadedPngDecodes) {
    TestHttpServer server;
    BeastHttp http;
    Engine::Image img;
    img.Width = 3;
    img.Height = 2;
    // Four bytes a pixel: 3 * 2 * 4 = 24 bytes. PNG is lossless, so they must come back unchanged.
    img.Pixels.assign(3 * 2 * 4, 200);
    server.SetFile(EncodePng(img));
    HttpResponse r = Fetch(http, server.Url("/file"));
    ASSERT_TRUE(r.Ok());
    auto decoded = DecodePicture(r.Body);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Width, 3);
    EXPECT_EQ(decoded->Pixels, img.Pixels);
}

TEST(FakeHttp, AnswersOnDeliverAndHonoursCancel) {
    FakeHttp http;
    std::vector<std::string> got;
    http.Get("http://a/1", [&](const HttpResponse& r) { got.push_back("1:" + r.Body); });
    uint64_t second = http.Get("http://a/2", [&](const HttpResponse& r) { got.push_back("2:" + r.Body); });
    uint64_t third = http.Get("http://a/3", [&](const HttpResponse& r) { got.push_back("3:" + r.Body); });
    EXPECT_TRUE(http.Respond("http://a/1", {200, "one", ""}));
    // An answer can be addressed by URL or by the id that Get() returned.
    EXPECT_TRUE(http.Respond(third, {200, "three", ""}));
    http.Cancel(second);
    // A cancelled request can no longer be answered, and Respond says so by returning false.
    EXPECT_FALSE(http.Respond(second, {200, "two", ""}));
    EXPECT_TRUE(got.empty());
    http.Deliver();
    EXPECT_EQ(got, (std::vector<std::string>{"1:one", "3:three"}));
    EXPECT_EQ(http.Pending(), 0u);
    // The record of requests keeps the cancelled one too, so it counts three while only two were
    // answered.
    EXPECT_EQ(http.Requested.size(), 3u);
}

TEST(BeastHttp, OnlyWebAddressesAreFetched) {
    // Addresses that come from a server must not read local files, speak
    // other protocols or smuggle lines into the request.
    TestHttpServer server;
    BeastHttp http;
    const std::string port = std::to_string(server.Port());
    // Several of these point at the running server, where a plain /ok would give 200, so an error
    // there is due to the address and not to a missing server. Others have a port above 65535, an
    // unclosed IPv6 bracket or no host at all.
    for (const std::string& url :
         {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
          std::string("gopher://127.0.0.1/x"), "http://127.0.0.1:" + port + "/ok\r\nX-Injected: 1",
          "http://127.0.0.1:" + port + "/o k", "http://user@127.0.0.1:" + port + "/ok",
          std::string("http://127.0.0.1:99999/ok"), std::string("http://[::1/ok"),
          std::string("http:///ok")}) {
        SCOPED_TRACE(url);
        const HttpResponse r = Fetch(http, url);
        EXPECT_FALSE(r.Error.empty());
        EXPECT_TRUE(r.Body.empty());
        EXPECT_FALSE(r.Ok());
    }
}
