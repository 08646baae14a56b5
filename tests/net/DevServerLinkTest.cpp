#include "devserver/DevServer.h"
#include "net/NetFixture.h"
#include "platform/desktop/BeastWebSocket.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

// The link on a real socket against the development server in this process.
class DevServerLinkTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        DevServerConfig config;
        // Port 0 lets the system pick a free port, so the real number has to be read back from the
        // started server below.
        config.FirstPort = 0;
        config.EphemeralGamePorts = true;
        config.PingInterval = 200ms;
        ASSERT_TRUE(mServer.Start(config));
        // Must be in place before a test calls Connect, or the link would be built on a fake
        // socket.
        Platform::Services::Get().NewWebSocket = [] { return std::make_unique<Platform::BeastWebSocket>(); };
        Link().Host = "127.0.0.1";
        Link().Port = mServer.FirstPort();
    }
    void TearDown() override {
        // EXPECT rather than ASSERT, so a failed stop still tears down the game. A test may have
        // stopped the server already, so a second Stop must return true as well.
        EXPECT_TRUE(mServer.Stop());
        GameFixture::TearDown();
    }
    TcpWeb& Link() { return *TcpWeb::reference; }

    // Runs frames in real time until done() or five seconds have passed.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            Frame(0.005f);
            if (done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        // One last look, in case the condition came true during the final sleep.
        return done();
    }
    bool Received(const std::string& prefix) {
        return std::any_of(mLog.begin(), mLog.end(), [&](const std::string& l) {
            return l.starts_with("WsTextMessage() : " + prefix);
        });
    }
    bool ServerGot(const std::string& line) {
        const auto got = mServer.Received();
        return std::find(got.begin(), got.end(), line) != got.end();
    }

    DevServer mServer;
};

TEST_F(DevServerLinkTest, SignsInAnswersPingsAndGetsPingReconnectAnswered) {
    Link().Connect("AD77", "Guest77");
    ASSERT_TRUE(RunUntil([&] { return Received("LOGIN"); })) << "no greeting";
    Link().SendStringTCP("LOGIN#AD77#Guest77#1.0.0#");
    ASSERT_TRUE(RunUntil([&] { return Received("USERINFO#"); })) << "no sign-in answer";

    ASSERT_TRUE(RunUntil([&] { return Received("PING"); })) << "no keep-alive";
    EXPECT_TRUE(RunUntil([&] { return ServerGot("PING#1#"); }));

    // The ping raises the count before sending it, so 2 goes out as PINGRECONNECT#3#, and the
    // answer puts it back to 0.
    Link().mReconnectID = 2;
    Link().SendPingReconnect();
    ASSERT_TRUE(RunUntil([&] { return Link().mReconnectID == 0; })) << "ping not answered";
    EXPECT_TRUE(ServerGot("PINGRECONNECT#3#"));
    EXPECT_TRUE(Received("PINGRECONNECT#3#"));
    EXPECT_FALSE(DialogLogoGame::reference->IsShowing) << "the answer opens the lobby";
}

TEST_F(DevServerLinkTest, ServerDroppingTheLinkOnTheSignInScreenShowsTheOfflineNotice) {
    // A silent server asks for no sign-in, so the player is still on the sign-in
    // screen when the link drops, however the threads happen to run.
    mServer.SetSilent(true);
    Link().Connect("AD78", "Guest78");
    ASSERT_TRUE(RunUntil([&] { return mServer.ClientCount() == 1; })) << "no connection";
    mServer.DropAll();
    ASSERT_TRUE(RunUntil([&] { return !Link().IsConnect; })) << "the drop went unnoticed";
    EXPECT_TRUE(DialogLogoGame::reference->PanelOffline->ActiveSelf());
}

TEST_F(DevServerLinkTest, NoServerListeningShowsTheOfflineNotice) {
    const int port = mServer.FirstPort();
    ASSERT_TRUE(mServer.Stop());
    Link().Port = port;
    Link().Connect("AD79", "Guest79");
    ASSERT_TRUE(RunUntil([&] { return !Link().IsConnect; }));
    EXPECT_TRUE(DialogLogoGame::reference->PanelOffline->ActiveSelf());
}

TEST_F(DevServerLinkTest, ASilentServerIsReplacedAfterFiveUnansweredPings) {
    Link().Connect("AD80", "Guest80");
    ASSERT_TRUE(RunUntil([&] { return Received("LOGIN"); }));
    const std::string url = "ws://127.0.0.1:" + std::to_string(mServer.GamePort(3));
    Link().URL_GAMESERVER3 = url;
    Link().ConnectToGameServer(url);
    ASSERT_TRUE(RunUntil([&] { return Received("GAMESERVER3"); }));
    // Four pings go unanswered; the server speaks again before the fifth, whose
    // reconnect it must greet (the new connection can arrive before this thread
    // runs another line, so the silence cannot end after the fifth).
    mServer.SetSilent(true);
    for (int i = 0; i < 4; ++i)
        Link().SendPingReconnect();
    EXPECT_NE(Link().logstr, "Reconnect server 3") << "four unanswered pings are not yet a silent server";
    mServer.SetSilent(false);
    mLog.clear();
    Link().SendPingReconnect();
    EXPECT_EQ(Link().logstr, "Reconnect server 3");
    ASSERT_TRUE(RunUntil([&] { return Received("GAMESERVER3"); })) << "the new connection is greeted";
    EXPECT_TRUE(Link().IsConnect);
}
