#include "devserver/DevGame.h"
#include "devserver/DevHttp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The development server's side of the shop: the shop icon after sign-in,
// the starting level, and the payment provider's pages of its HTTP stand-in.

namespace {

// Records what the server sends. The id can be a constant because each game here has a single
// peer.
class StorePeer : public DevPeer {
  public:
    explicit StorePeer(int server) : mServer(server) {}
    std::uint64_t PeerId() const override { return 1; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    void Close(int, const std::string&) override {}
    std::vector<std::string> Sent;

  private:
    int mServer;
};

DevGameSettings Settings(bool shop) {
    DevGameSettings s;
    for (int n = 1; n <= DevGameSettings::GameServerCount; ++n)
        s.GameServerUrls[n - 1] = "ws://127.0.0.1:" + std::to_string(6100 + n);
    s.ShopVisible = shop;
    s.StartingLevel = 2;
    return s;
}

TEST(DevStoreTest, WithTheShopOnTheSignInIsFollowedByShopVisible) {
    for (bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "--shop" : "no --shop");
        DevGame game(Settings(shop));
        StorePeer peer(0);
        game.OnConnect(peer);
        game.OnLine(peer, "LOGIN#10001234#Somchai#1.0.0#");
        // Ends the test early on a short answer, since index 1 is read next.
        ASSERT_GE(peer.Sent.size(), 2u);
        EXPECT_EQ(peer.Sent[1].rfind("USERINFO#", 0), 0u);
        EXPECT_EQ(peer.Sent.size(), shop ? 3u : 2u);
        if (shop) {
            EXPECT_EQ(peer.Sent[2], "SHOPVISIBLE#1#");
        }
        // New accounts start at the starting level (USERINFO field 4).
        EXPECT_EQ(DevGame::Split(peer.Sent[1])[4], "2");
    }
}

DevHttp Http(bool open) {
    DevHttpSettings s;
    s.TopUpOpen = open;
    return DevHttp(s);
}

TEST(DevStoreTest, TheStatusPagesAnswerOneOrZero) {
    for (const char* path : {"/onetocall.php", "/truemoney.php"}) {
        EXPECT_EQ(Http(true).Get(path).Body, "1") << path;
        EXPECT_EQ(Http(false).Get(path).Body, "0") << path;
        EXPECT_EQ(Http(true).Get(path).Status, 200);
    }
}

// The query values arrive percent-encoded and must be decoded first, then escaped for HTML.
// "a%3Cb%3E%26c" becomes "a<b>&c" and then "a&lt;b&gt;&amp;c"; escaping before decoding would put
// raw brackets in the page.
TEST(DevStoreTest, ThePaymentPageShowsTheOrderItReceivedDecodedAndEscaped) {
    const auto page = Http(true).Get(
        "/web/index.php?r=site/index&merchantid=100200&mref_id=M133612345678901234AN100001&gameid=20"
        "&cus_id=a%3Cb%3E%26c&channel=12call&back_url=http%3A%2F%2F127.0.0.1%3A5200%2Fppp%2FMerchant_site_"
        "back.aspx");
    EXPECT_EQ(page.Status, 200);
    EXPECT_EQ(page.ContentType.rfind("text/html", 0), 0u);
    const std::string& b = page.Body;
    EXPECT_NE(b.find("<td id=\"mref_id\">M133612345678901234AN100001</td>"), std::string::npos) << b;
    EXPECT_NE(b.find("<td id=\"channel\">12call</td>"), std::string::npos);
    EXPECT_NE(b.find("<td id=\"cus_id\">a&lt;b&gt;&amp;c</td>"), std::string::npos);
    EXPECT_NE(b.find("<a href=\"http://127.0.0.1:5200/ppp/Merchant_site_back.aspx\">"), std::string::npos);
    // A return address that is no web page is not made a link.
    const auto odd = Http(true).Get("/web/index.php?back_url=javascript%3Aalert(1)");
    EXPECT_EQ(odd.Body.find("<a href"), std::string::npos);
    EXPECT_EQ(Http(true).Get("/ppp/Merchant_site_back.aspx").Status, 200);
}

TEST(DevStoreTest, PercentDecodingLeavesBrokenEscapesAlone) {
    // A plus sign becomes a space. The final "%2" lacks its second digit and stays as it is.
    EXPECT_EQ(DevHttp::PercentDecode("a%20b+c%2"), "a b c%2");
    // "%zz" is not hexadecimal and is kept, yet decoding goes on after it: "%41" still turns into
    // "A".
    EXPECT_EQ(DevHttp::PercentDecode("%zz%41"), "%zzA");
    EXPECT_EQ(DevHttp::HtmlEscape("<a href='x'>&\"</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;");
}

} // namespace
