#include "core/DialogReconnecting.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "net/NetFixture.h"
#include "platform/Settings.h"

#include <string>

// A player at the table or in the lobby whose server dies, falls silent or
// forgets the seat always ends somewhere that works, and is told meanwhile.
class StrandedTest : public NetFixture {
  protected:
    void SeatedOnServer(int n) {
        OnServer(n);
        LeaveSignIn();
        DialogGame::reference->Show();
    }
    bool Banner() { return DialogReconnecting::reference->IsShowing && Active("DialogReconnecting"); }
    bool OfflineNotice() { return Active("DialogLogoGame/PanelOffline"); }
    Engine::Button* Bar(const char* name) {
        // Null when what is found is not a button.
        return dynamic_cast<Engine::Button*>(Find(std::string("DialogGame/ActionBar/") + name));
    }
};

TEST_F(StrandedTest, ADeadServerAtTheTableEndsOnTheSignInScreenNinetySecondsAfterItsLastWord) {
    SeatedOnServer(4);
    Receive("PINGRECONNECT#1#");
    Frame();
    const double lastWord = Engine::Now();
    Socket()->ServerDrop();
    // The watchdog replaces the connection every 25 s, and every attempt fails:
    // none of it is a word from the server.
    while (Engine::Now() - lastWord < 89.5) {
        // A refusal is used up by one connect, so it is set again whenever it is empty.
        if (Socket()->FailNextConnect.empty()) Socket()->FailNextConnect = "connection refused";
        Frame(0.05f);
    }
    // Two of these are the first server and server 4, so at least two are replacements.
    EXPECT_GE(Socket()->Connected.size(), 4u) << "the watchdog kept trying";
    EXPECT_TRUE(DialogGame::reference->IsShowing) << "too early";
    // Takes the silence to about 90.2 seconds, just past the limit.
    Advance(0.7, 0.05f);
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
    EXPECT_FALSE(DialogGame::reference->IsShowing);
    EXPECT_TRUE(OfflineNotice());
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_FALSE(Banner());
}

TEST_F(StrandedTest, ASilentServerAtTheTableEndsTheSameWay) {
    SeatedOnServer(2);
    const double lastWord = Engine::Now();
    // Each replacement connection is accepted and then says nothing.
    while (!DialogLogoGame::reference->IsShowing && Engine::Now() - lastWord < 95) {
        Frame(0.05f);
        // Accepts a new connection once it is neither open nor has an event waiting. Being
        // accepted does not count as a word from the server, so the silence keeps running.
        if (!Socket()->IsOpen() && Socket()->QueuedEvents() == 0) Socket()->ServerOpen();
    }
    EXPECT_NEAR(Engine::Now() - lastWord, 90, 0.2);
    // The first server, server 2 and three replacements make five.
    EXPECT_EQ(Socket()->Connected.size(), 5u) << "replaced at 25, 50 and 75 s";
    EXPECT_TRUE(OfflineNotice());
}

TEST_F(StrandedTest, TheSilenceLimitIsASetting) {
    Platform::Settings::reference().SilenceLimit = 12;
    SeatedOnServer(1);
    Advance(11.9, 0.05f);
    EXPECT_TRUE(DialogGame::reference->IsShowing);
    Advance(0.2, 0.05f);
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
    EXPECT_TRUE(OfflineNotice());
}

TEST_F(StrandedTest, ALostLinkShowsTheBannerAndKeepsTheActionBarInertUntilTheServerAnswers) {
    SeatedOnServer(3);
    DialogGame::reference->ButtonCall->SetActive(true);
    Frame();
    ASSERT_NE(Bar("ButtonCall"), nullptr);
    EXPECT_FALSE(Banner());
    EXPECT_TRUE(Bar("ButtonCall")->Interactable());

    Socket()->ServerClose(1001, "going away");
    Frame();
    EXPECT_TRUE(Banner());
    EXPECT_TRUE(Active("DialogGame/ActionBar/ButtonCall")) << "still on screen";
    EXPECT_FALSE(Bar("ButtonCall")->Interactable());
    EXPECT_FALSE(Bar("ButtonCall")->Click());
    EXPECT_TRUE(DialogGame::reference->IsShowing);

    // The watchdog replaces the connection; the new server's greeting ends the wait.
    Advance(25.3, 0.05f);
    ASSERT_EQ(Socket()->Connected.size(), 3u);
    EXPECT_TRUE(Banner()) << "still waiting for the new connection";
    Socket()->ServerOpen();
    Socket()->ServerText("GAMESERVER3");
    Frame();
    Frame();
    EXPECT_FALSE(Banner());
    EXPECT_TRUE(Bar("ButtonCall")->Interactable());
    EXPECT_EQ(Sent().back(), "LOGIN#" + Gm().FacebookID + "#" + Gm().FacebookName + "#-1#");
}

TEST_F(StrandedTest, UnansweredPingsShowTheBannerInTheLobbyToo) {
    OnServer(1);
    LeaveSignIn();
    DialogTopBar::reference->Show();
    Open(DialogRoom::reference);
    Advance(20.3, 0.05f);
    EXPECT_FALSE(Banner()) << "one ping out, not yet overdue";
    // The second ping falls due at 40 s, with the first still unanswered.
    Advance(20, 0.05f);
    EXPECT_TRUE(Banner()) << "a whole interval without an answer";
    Receive("PINGRECONNECT#2#");
    Frame();
    EXPECT_FALSE(Banner());
}

TEST_F(StrandedTest, NoBannerOnTheSignInScreen) {
    // The sign-in screen has its own notice.
    Socket()->ServerDrop();
    Frame();
    EXPECT_FALSE(Banner());
    EXPECT_TRUE(OfflineNotice());
}

TEST_F(StrandedTest, TheSessionsEndTakesTheBannerAway) {
    SeatedOnServer(1);
    Socket()->ServerDrop();
    Frame();
    ASSERT_TRUE(Banner());
    Gm().EndSession({.Name = "Test"});
    // No Frame runs before this check: EndSession itself has to take the banner away.
    EXPECT_FALSE(Banner());
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
}

TEST_F(StrandedTest, ALostSocketInTheLobbyShowsTheBannerAtOnceAndIsReplaced) {
    // The socket's close is known without a ping: in the lobby as it opens
    // after the sign-in (its top bar) and in the room list.
    for (bool roomList : {false, true}) {
        SCOPED_TRACE(roomList ? "room list" : "top bar");
        TearDown();
        SetUp();
        OnServer(3);
        DialogLogoGame::reference->Hide();
        if (roomList) Open(DialogRoom::reference);
        Frame();
        ASSERT_TRUE(DialogTopBar::reference->IsShowing);
        EXPECT_FALSE(Banner());
        const size_t connects = Socket()->Connected.size();
        Socket()->ServerDrop();
        Frame();
        EXPECT_TRUE(Banner());
        // Replaced at once; the server's greeting takes the banner away.
        Frame();
        ASSERT_EQ(Socket()->Connected.size(), connects + 1);
        EXPECT_EQ(Socket()->Connected.back(), Link().UrlGameServer(3));
        EXPECT_TRUE(Banner());
        Socket()->ServerOpen();
        Socket()->ServerText("GAMESERVER3");
        Frame();
        EXPECT_FALSE(Banner());
    }
}
