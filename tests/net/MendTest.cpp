/*
 * Checks what a failed, closed or replaced connection does to the link and the sign-in screen. The
 * fake socket queues its events and Frame delivers them, so a test can put other calls between an
 * event and its arrival. A loss on the sign-in screen clears IsConnect and shows the offline
 * notice; at the table the link stays marked as connected.
 */
#include "lobby/DialogTopBar.h"
#include "net/NetFixture.h"

// A connection that fails or is closed while the sign-in screen is up must not
// leave the link counting as open: the player could never sign in again.
class OfflineTest : public GameFixture {
  protected:
    TcpWeb& Link() { return *TcpWeb::reference; }
    bool OfflineShown() { return DialogLogoGame::reference->PanelOffline->ActiveSelf(); }
    void ClickGuest() { Click("DialogLogoGame/GoogleButton/ButtonLoginGuest"); }
};

TEST_F(OfflineTest, FailedConnectOnTheSignInScreenShowsTheNoticeAndAllowsAnotherTry) {
    ClickGuest();
    ASSERT_TRUE(DialogWaiting::reference->IsShowing);
    Socket()->ServerFail("connection refused");
    Link().mReconnectID = 2;
    Link().mReconnectIDLast = 1;
    Frame();
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_EQ(Link().mReconnectID, 0);
    EXPECT_EQ(Link().mReconnectIDLast, 0);
    EXPECT_FALSE(DialogWaiting::reference->IsShowing);
    EXPECT_TRUE(OfflineShown());
    EXPECT_TRUE(Active("DialogLogoGame/PanelOffline"));

    // The server is back: the next press connects again.
    ClickGuest();
    // The retry builds a second socket object, and IsConnect is true again before the server has
    // accepted.
    EXPECT_EQ(Fakes().WebSockets.size(), 2u);
    EXPECT_TRUE(Link().IsConnect);
    Socket()->ServerOpen();
    Socket()->ServerText("LOGIN");
    Frame();
    EXPECT_TRUE(Socket()->IsOpen());
}

TEST_F(OfflineTest, ServerClosingTheLinkOnTheSignInScreenShowsTheNotice) {
    ClickGuest();
    Socket()->ServerOpen();
    Frame();
    Socket()->ServerDrop();
    Frame();
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_TRUE(OfflineShown());
}

TEST_F(OfflineTest, AtTheTableTheWatchdogKeepsItsOwnRules) {
    ClickGuest();
    Socket()->ServerOpen();
    Frame();
    DialogLogoGame::reference->Hide2();
    DialogGame::reference->Show();
    Link().mReconnectID = 2;
    Socket()->ServerClose(1001, "going away");
    Frame();
    // The link stays marked and the count stays at 2, so the watchdog carries on towards its
    // reconnect at five unanswered pings.
    EXPECT_TRUE(Link().IsConnect);
    EXPECT_EQ(Link().mReconnectID, 2);
    EXPECT_FALSE(OfflineShown());
    EXPECT_TRUE(DialogGame::reference->IsShowing);
}

TEST_F(OfflineTest, OurOwnDisconnectShowsNoNotice) {
    ClickGuest();
    Socket()->ServerOpen();
    Frame();
    Socket()->ServerClose(1000, "late"); // already on its way when we hang up
    // Disconnect must discard the queued close event; if delivered, it would pass for a loss and
    // show the notice.
    Link().Disconnect();
    Frame();
    EXPECT_TRUE(Link().IsConnect) << "callers clear it themselves";
    EXPECT_FALSE(OfflineShown());
}

TEST_F(OfflineTest, EventsOfAReplacedConnectionAreIgnored) {
    ClickGuest();
    Socket()->ServerOpen();
    Frame();
    Link().URL_GAMESERVER1 = "ws://10.0.0.1:5100";
    // Still queued when the link moves to another server. The sign-in screen is up, so handling it
    // would show the notice.
    Socket()->ServerFail("old connection timed out");
    Link().ConnectToGameServer(Link().URL_GAMESERVER1);
    Frame();
    EXPECT_TRUE(Link().IsConnect);
    EXPECT_FALSE(OfflineShown());
}
