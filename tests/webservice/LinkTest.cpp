/*
 * Follows the web-service link through its life: connecting with the lobby's top bar, keep-alive
 * pings, the watchdog for silence, closing, loss and reconnection. A fake socket plays the
 * service, and the tests open, fail or close it and advance the clock. Whether a link was replaced
 * is seen by comparing socket pointers. The order matters: addresses must be set before the lobby
 * is entered, since the link connects then, and a socket counts as connected before the service
 * has accepted it.
 */
#include "core/Screen.h"
#include "net/TcpWeb.h"
#include "platform/Settings.h"
#include "support/fakes/FakeServices.h"
#include "webservice/WebFixture.h"
#include "lobby/RankingRequests.h"

#include <algorithm>

namespace {

class WebLinkTest : public WebFixture {
  protected:
    // Answers every keep-alive the client sent since the last call.
    void AnswerPings() {
        // WebCount gives the pings sent so far in total, so mAnswered remembers how many have had
        // their reply. With two sent and one answered, exactly one reply goes out.
        const int pings = WebCount("PING");
        for (; mAnswered < pings; ++mAnswered)
            WebReceive("PING");
    }
    int mAnswered = 0;
};

TEST_F(WebLinkTest, ConnectsToTheConfiguredServiceWhenTheTopBarShows) {
    // With false the service has not accepted the socket yet; a test calls OpenWeb when it wants
    // that.
    EnterLobby(kPlayer, false);
    ASSERT_NE(WebSocket(), nullptr);
    EXPECT_EQ(WebSocket()->Connected, std::vector<std::string>{"ws://127.0.0.2:5003"});
    // IsConnect is already true while the socket is still opening, and that is what holds back the
    // second Connect below.
    EXPECT_TRUE(Web().IsConnect);
    EXPECT_TRUE(Logged("WebService::Connect"));
    EXPECT_EQ(TcpWeb::reference->mWebSocket, nullptr) << "the game link is not involved";
    auto* first = WebSocket();
    Web().Connect();
    EXPECT_EQ(WebSocket(), first) << "no second connection while connecting";
    EXPECT_EQ(first->Connected.size(), 1u);
}

// Before the scene exists there is no web-service link: what would reach it
// reaches an idle stand-in, which opens nothing and sends nothing.
TEST(WebLinkStandIn, WithoutALinkNothingConnectsAndNothingIsSent) {
    ASSERT_EQ(WebService::reference, nullptr);
    const auto fakes = TestSupport::InstallFakeServices();
    WebService& idle = WebLink();
    EXPECT_TRUE(idle.IsIdle());
    idle.Connect();
    RankingRequests(idle).GetTopMoney();
    idle.SendDataTCP("GETBONUS#");
    EXPECT_FALSE(idle.IsConnect);
    EXPECT_EQ(idle.mWebSocket, nullptr);
    // The idle link does not queue the request either, unlike a real link whose socket is still
    // opening.
    EXPECT_EQ(idle.PendingFrames(), 0u);
    EXPECT_TRUE(fakes->WebSockets.empty());
    EXPECT_EQ(WebService::reference, nullptr);
}

TEST_F(WebLinkTest, TheTestSwitchPicksTheTestServiceAndItsPort) {
    Gm().IsWebServerTest = true;
    Gm().IpWebServerTest = "192.0.2.50";
    EnterLobby(kPlayer, false);
    EXPECT_EQ(WebSocket()->Connected, std::vector<std::string>{"ws://192.0.2.50:5009"});
}

TEST_F(WebLinkTest, PingsEveryTwentySecondsAndAnsweredPingsKeepTheLink) {
    EnterLobby();
    auto* socket = WebSocket();
    // Eight steps of 10 seconds make 80, well past the silence limit, with pings at 20, 40, 60 and
    // 80. The replies are what keeps the first socket in place.
    for (int i = 0; i < 8; ++i) {
        Advance(10);
        AnswerPings();
    }
    EXPECT_EQ(WebSocket(), socket);
    EXPECT_EQ(WebCount("PING"), 4) << "80 s of pings at 20-s steps";
    EXPECT_TRUE(socket->Closes.empty());
}

TEST_F(WebLinkTest, SixtyOneSilentSecondsCloseAndReconnectToProduction) {
    // The test service is switched on so that the address after the reconnect tells the two
    // services apart.
    Gm().IsWebServerTest = true;
    Gm().IpWebServerTest = "192.0.2.50";
    EnterLobby();
    auto* socket = WebSocket();
    Advance(59.5);
    EXPECT_EQ(WebSocket(), socket);
    // 59.5 + 1.5 makes 61 seconds since the last sign of the service, as no ping was answered.
    Advance(1.5);
    ASSERT_NE(WebSocket(), socket);
    EXPECT_EQ(socket->Closes, (std::vector<std::pair<int, std::string>>{{1001, "goodbye"}}));
    EXPECT_EQ(socket->Drops, 0) << "the close frame is not cut off";
    // The production service as configured, not the test one.
    EXPECT_EQ(WebSocket()->Connected, std::vector<std::string>{"ws://127.0.0.2:5003"});
    EXPECT_TRUE(Web().IsConnect);
}

TEST_F(WebLinkTest, SilenceAwayFromTheLobbyAndTheTableDropsTheLinkForGood) {
    EnterLobby();
    auto* socket = WebSocket();
    // The top bar closes without its own hiding (as if the screens moved on).
    Bar().Panel->SetActive(false);
    Bar().IsShowing = false;
    Advance(61);
    EXPECT_FALSE(Web().IsConnect);
    EXPECT_EQ(WebSocket(), nullptr);
    EXPECT_EQ(socket->Closes.size(), 1u);
    const size_t sockets = Fakes().WebSockets.size();
    // More than two further silence periods, enough for a watchdog still running to open another
    // socket.
    Advance(130);
    EXPECT_EQ(Fakes().WebSockets.size(), sockets) << "no watchdog while disconnected";
}

TEST_F(WebLinkTest, DisconnectSendsTheCloseFrameFirstAndLetsTheSocketGoLater) {
    EnterLobby();
    auto* socket = WebSocket();
    const size_t live = Fakes().LiveWebSockets();
    Bar().Hide();
    EXPECT_FALSE(Web().IsConnect);
    EXPECT_TRUE(Logged("WebService::DisConnect"));
    EXPECT_EQ(socket->Closes, (std::vector<std::pair<int, std::string>>{{1001, "goodbye"}}));
    EXPECT_EQ(socket->Drops, 0);
    // The link has let go of the socket, but it stays alive for ClosingGrace so that the close
    // frame can leave.
    EXPECT_EQ(Fakes().LiveWebSockets(), live) << "kept while its close frame goes out";
    Advance(WebService::ClosingGrace + 0.5);
    EXPECT_EQ(Fakes().LiveWebSockets(), live - 1);
    // Nothing is sent on a closed link; a second Disconnect does nothing.
    // (the socket itself is gone now: only the log tells)
    RankingRequests(Web()).GetTopMoney();
    Web().Disconnect();
    // One log entry in total, so the second Disconnect returned without acting.
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "WebService::DisConnect"), 1);
    EXPECT_EQ(Fakes().LiveWebSockets(), live - 1);
}

TEST_F(WebLinkTest, RequestsMadeWhileTheSocketOpensGoOutOnceItOpens) {
    EnterLobby(kPlayer, false);
    // The top bar asks 3 s after it opens; the service has not accepted yet.
    Advance(3.2);
    EXPECT_TRUE(WebSent().empty());
    // Both requests are held by the link, in the order they were made, and leave in that order
    // once the socket opens.
    EXPECT_EQ(Web().PendingFrames(), 2u);
    OpenWeb();
    EXPECT_EQ(WebSent(), (std::vector<std::string>{"OPENBONUS#", "TOPMONEY#"}));
    Advance(6);
    EXPECT_EQ(WebCount("OPENBONUS#"), 1) << "asked once";
    EXPECT_EQ(WebCount("TOPMONEY#"), 1);
}

TEST_F(WebLinkTest, AFailedOrClosedLinkIsNoLongerConnectedAndComesBack) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*Lose)(Platform::FakeWebSocket&);
    };
    const Case cases[] = {
        {"connect fails", [](Platform::FakeWebSocket& s) { s.ServerFail("connection refused"); }},
        {"service closes", [](Platform::FakeWebSocket& s) { s.ServerClose(1000, "bye"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both cases run inside one test, so the fixture is rebuilt by hand to give each a fresh
        // lobby and link.
        TearDown();
        SetUp();
        EnterLobby(kPlayer, false);
        auto* socket = WebSocket();
        c.Lose(*socket);
        Frame();
        EXPECT_FALSE(Web().IsConnect);
        // The top bar's requests wait instead of vanishing into a dead link.
        Advance(3.2);
        EXPECT_TRUE(socket->SentText.empty());
        // Nothing is queued on the lost link: the top bar holds its requests back until there is a
        // connection again.
        EXPECT_EQ(Web().PendingFrames(), 0u);
        // As a silent link would be, the link is tried again after a minute...
        Advance(58);
        ASSERT_NE(WebSocket(), socket);
        EXPECT_TRUE(Web().IsConnect);
        // ... and the requests still waiting go out once it opens.
        OpenWeb();
        // Gives the top bar time to ask again. A count of one shows that the wait did not double
        // the requests.
        Advance(3.2);
        EXPECT_EQ(WebCount("OPENBONUS#"), 1);
        EXPECT_EQ(WebCount("TOPMONEY#"), 1);
    }
}

TEST_F(WebLinkTest, ConnectWorksAgainAfterALostLink) {
    EnterLobby();
    auto* socket = WebSocket();
    socket->ServerDrop();
    Frame();
    ASSERT_FALSE(Web().IsConnect);
    // Called straight after the loss, without the minute's wait: a dead socket must not block a
    // new connection.
    Web().Connect();
    EXPECT_NE(WebSocket(), socket);
    EXPECT_TRUE(Web().IsConnect);
}

TEST_F(WebLinkTest, RepliesAreLoggedAndDispatchedOnlyWhileConnected) {
    EnterLobby();
    WebReceive("SOMETHINGNEW#1#");
    EXPECT_TRUE(Logged("WEBSERVICE::SOMETHINGNEW#1#"));
    Web().Disconnect();
    // Handed to the link directly, as a reply arriving late would be, because no socket is left to
    // deliver it.
    Web().WsTextMessage("OPENBONUS#1#");
    EXPECT_FALSE(Logged("WEBSERVICE::OPENBONUS#1#"));
}

TEST_F(WebLinkTest, ABadReplyIsReportedUnderItsHandler) {
    EnterLobby();
    WebReceive("APPSTORE#many#");
    EXPECT_EQ(Gm().LogDebug, "HandleAppStore()");
    EXPECT_TRUE(LoggedContaining("HandleAppStore() "));
    // A well-formed reply after the bad one is still handled, so one error does not stop the link.
    WebReceive("APPSTORE#3#");
    EXPECT_EQ(Gm().AppStoreEnable, 3);
}

TEST_F(WebLinkTest, EveryReplyWordHasItsRoute) {
    for (const char* word : {"PING", "OPENBONUS", "WEBSERVICE-TOPLEVEL", "WEBSERVICE-TOPMONEY", "GOOGLEPLAY",
                             "APPSTORE", "WEBSERVICE-BONUS", "GOOGLEPLAYCANBUY", "GOOGLEPLAYBUY"})
        EXPECT_NE(Web().Routes.Find(word), nullptr) << word;
    // The size equals the number of words listed above, so a route added later fails here until
    // its word joins the list.
    EXPECT_EQ(Web().Routes.Size(), 9u);
}

TEST_F(WebLinkTest, TheTopBarClosingDropsTheLinkAndItsReopeningConnectsAnew) {
    EnterLobby();
    auto* socket = WebSocket();
    Bar().Hide();
    EXPECT_FALSE(Web().IsConnect);
    Bar().Show();
    // The old socket is still kept for its close frame at this moment, so the new one cannot have
    // the same address by chance.
    EXPECT_NE(WebSocket(), socket);
    EXPECT_TRUE(Web().IsConnect);
}

} // namespace
