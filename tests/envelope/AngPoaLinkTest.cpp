/*
 * Follows the red-envelope connection through its life: greeting, count reply, goodbye, retry
 * after a failure, and the watchdog that replaces a silent link. The test plays the server through
 * fake sockets, while IsConnect and the newest envelope socket tell what the link did. A last
 * test, outside the fixture, pins the scaled money format.
 */
#include "envelope/EnvelopeFixture.h"
#include "lobby/DialogTopBar.h"
#include "lobby/DialogProfile.h"

class AngPoaLinkTest : public EnvelopeFixture {};

TEST_F(AngPoaLinkTest, TheGreetingAsksForTheCountsOnTheConfiguredAddress) {
    OpenLink();
    EXPECT_EQ(Envelope()->Connected.back(), "ws://127.0.0.1:5002");
    EXPECT_TRUE(SentOnEnvelope("CHECKCOUNT#" + Me() + "#"));
    EXPECT_TRUE(Link().IsConnect);
}

TEST_F(AngPoaLinkTest, CountRepliesByStatusAndPlayer) {
    struct Case {
        const char* Why;
        std::string Reply;
        // Three separate outcomes: just the player's own readable counts open the screen, and just
        // the zero status drops the link and hides the button. Bad or foreign replies change
        // nothing.
        bool Opens;
        bool LinkUp;
        bool ButtonShown;
    };
    const std::string me = "AD-ME";
    const Case cases[] = {
        {"own counts", Counts(me), true, true, true},
        {"somebody else's counts", Counts("AD-OTHER"), false, true, true},
        {"no draws left", "ANGPOA-CHECKCOUNT#0#", false, false, false},
        {"an unknown status", "ANGPOA-CHECKCOUNT#2#", false, true, true},
        {"a count that is not a number", Counts(me, "3#x#2#0#0#0#1"), false, true, true},
        {"a count missing", "ANGPOA-CHECKCOUNT#1#AD-ME#3#0#", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TearDown();
        SetUp();
        GameManager::reference->FacebookID = me;
        OpenLink();
        Say(c.Reply);
        EXPECT_EQ(Screen().IsShowing, c.Opens);
        EXPECT_EQ(Link().IsConnect, c.LinkUp);
        EXPECT_EQ(DialogProfile::reference->ButtonAngPoa->ActiveSelf(), c.ButtonShown);
        if (c.Opens) {
            EXPECT_EQ(Label("DialogAngPoa/Classes/Button50/CountTag/LabelCount50"), "3");
            EXPECT_EQ(Label("DialogAngPoa/Classes/Button1000/CountTag/LabelCount1000"), "1");
            EXPECT_TRUE(ClassesShowing());
            EXPECT_FALSE(CardsShowing());
        }
    }
}

TEST_F(AngPoaLinkTest, DisconnectSendsTheGoodbyeBeforeDroppingTheConnection) {
    OpenDraw();
    auto* socket = Envelope();
    Click("DialogAngPoa/ButtonCloseAngPoa");
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_FALSE(Screen().IsShowing);
    ASSERT_EQ(socket->Closes.size(), 1u);
    // 1001 is the WebSocket close code for an endpoint going away.
    EXPECT_EQ(socket->Closes[0], (std::pair<int, std::string>{1001, "goodbye"}));
    EXPECT_TRUE(Logged("AngPoaServer::DisConnect"));
}

TEST_F(AngPoaLinkTest, AFailedConnectOrAClosedSocketLetsTheButtonTryAgain) {
    for (const bool failOnConnect : {true, false}) {
        SCOPED_TRACE(failOnConnect ? "connect failed" : "server closed");
        TearDown();
        SetUp();
        // Taps without OpenLink, which would have the server accept and greet before a failure
        // could be played.
        TapProfileButton();
        auto* socket = LastEnvelopeSocket();
        if (failOnConnect) {
            socket->ServerFail("connection refused");
        } else {
            socket->ServerOpen();
            Frame();
            socket->ServerClose(1011, "restart");
        }
        Frame();
        EXPECT_FALSE(Link().IsConnect);
        const size_t before = Fakes().WebSockets.size();
        TapProfileButton();
        // True although the server has not accepted yet: the flag covers the attempt as well as
        // the open link.
        EXPECT_TRUE(Link().IsConnect);
        EXPECT_EQ(Fakes().WebSockets.size(), before + 1);
    }
}

TEST_F(AngPoaLinkTest, WatchdogPingsAndReplacesASilentLinkOnlyFromTheLobby) {
    DialogTopBar::reference->Show();
    OpenLink();
    Advance(20.1);
    EXPECT_TRUE(SentOnEnvelope("PING"));
    Say("PING");
    // The answer came about 20 s in. 40 s of silence is still under the minute; the 21 s after it
    // make 61 and cross it.
    Advance(40);
    EXPECT_EQ(LastEnvelopeSocket(), Envelope()) << "answered pings keep the link";
    Advance(21);
    // Envelope() keeps pointing at the first socket, since just OpenLink reassigns it, so a
    // difference means that a new socket was made.
    EXPECT_NE(LastEnvelopeSocket(), Envelope()) << "a minute of silence replaces it";
    EXPECT_TRUE(Link().IsConnect);

    // Without the top bar (or after a zero-count reply) nothing reconnects.
    DialogTopBar::reference->Hide();
    auto* replaced = LastEnvelopeSocket();
    // Long enough for the silence rule to act again: the link is given up, but no new socket takes
    // its place.
    Advance(62);
    EXPECT_EQ(LastEnvelopeSocket(), replaced);
    EXPECT_FALSE(Link().IsConnect);
}

TEST_F(AngPoaLinkTest, RepliesOnAClosedLinkAreDropped) {
    OpenLink();
    Link().Disconnect();
    // These counts would open the screen on a live link, so it stays shut purely because the link
    // was closed.
    Envelope()->ServerText(Counts(Me()));
    Frame();
    EXPECT_FALSE(Screen().IsShowing);
}

TEST(AngPoaMoney, ScaledAmounts) {
    // Millions keep two decimals and billions three; 999 is printed as it is.
    EXPECT_EQ(DialogAngPoa::ConvertMoney(2'500'000), "2.50M");
    EXPECT_EQ(DialogAngPoa::ConvertMoney(999), "999");
    EXPECT_EQ(DialogAngPoa::ConvertMoney(1'000'000'000), "1.000B");
}
