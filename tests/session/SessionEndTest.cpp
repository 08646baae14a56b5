/*
 * Drives a session to its end by a server word, by quitting or by a timed exit, then reads what is
 * left. The server words go in through Say and are tried both at a table and in the room list. The
 * quit and the exit start in the game manager and finish only after simulated time has passed. The
 * checks then read the dialogs' state, the link and the fakes' counters, so a case that follows
 * another needs a fresh fixture.
 */
#include "core/GameManager.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "table/TableFixture.h"

// Every road out of a session ends on the sign-in screen with the table
// closed and the links as the road says.
class SessionEndTest : public TableFixture {
  protected:
    // The login flag is set after the seating, so a road that signs out has a login to end. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void SeatedAtATable() {
        Join(1, 500, "Playing", {SeatRec(2, "AD2"), SeatRec(5, Me())});
        ASSERT_TRUE(Table().IsShowing);
        Fakes().Facebook->LoggedIn = true;
    }
};

TEST_F(SessionEndTest, ThrowOutsAtTheTableEndOnTheSignInScreen) {
    struct Case {
        const char* Word;
        const char* Notice; // "" for none
        bool LinkOpen;
        bool SignedOut;
    };
    const Case cases[] = {
        {"USERFORCEDISCONNECT#", "", false, true},
        {"SERVERFULL#", "DialogLogoGame/PanelServerFull", false, false},
        {"USERACTIVATING#", "DialogLogoGame/PanelUserActivating", false, false},
        {"DISCONNECT#", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        // The framework has already run SetUp once and will run TearDown after the test, so each
        // case takes down the last fixture before building its own.
        TearDown();
        SetUp();
        SeatedAtATable();
        // The counter is compared with its value before the word, so only a sign-out caused by
        // that word counts.
        const int logOuts = Fakes().Facebook->LogOuts;
        Say(c.Word);
        EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
        EXPECT_TRUE(Active("DialogLogoGame"));
        EXPECT_FALSE(Table().IsShowing);
        EXPECT_FALSE(Active("DialogGame"));
        EXPECT_FALSE(DialogTopBar::reference->IsShowing);
        if (*c.Notice) {
            EXPECT_TRUE(Active(c.Notice));
        }
        EXPECT_EQ(Link().IsConnect, c.LinkOpen);
        EXPECT_EQ(Fakes().Facebook->LogOuts > logOuts, c.SignedOut);
    }
}

TEST_F(SessionEndTest, RefusalsInTheRoomListEndOnTheSignInScreenWithTheirNotice) {
    const std::pair<const char*, const char*> cases[] = {
        {"SERVERFULL#", "DialogLogoGame/PanelServerFull"},
        {"USERACTIVATING#", "DialogLogoGame/PanelUserActivating"},
    };
    for (const auto& [word, notice] : cases) {
        SCOPED_TRACE(word);
        TearDown();
        SetUp();
        DialogTopBar::reference->Show();
        DialogTopBar::reference->SetActiveDialog(3);
        ASSERT_TRUE(DialogRoom::reference->IsShowing);
        Say(word);
        EXPECT_TRUE(Active("DialogLogoGame"));
        EXPECT_TRUE(Active(notice));
        EXPECT_FALSE(DialogRoom::reference->IsShowing);
        EXPECT_FALSE(DialogTopBar::reference->IsShowing);
        EXPECT_FALSE(Link().IsConnect);
        // The notice closes and the next sign-in opens a new connection.
        const size_t sockets = Fakes().WebSockets.size();
        // For SERVERFULL# the path becomes DialogLogoGame/PanelServerFull/Box/ButtonServerFull.
        // The std::string makes the comparison one of text, not of pointers.
        Click(std::string(notice) + "/Box/" +
              (std::string(word) == "SERVERFULL#" ? "ButtonServerFull" : "ButtonUserActivating"));
        Click("DialogLogoGame/GoogleButton/ButtonLoginGuest");
        EXPECT_TRUE(Link().IsConnect);
        EXPECT_EQ(Fakes().WebSockets.size(), sockets + 1);
    }
}

TEST_F(SessionEndTest, QuittingSaysGoodbyeAndClosesASecondLater) {
    DialogTopBar::reference->Show();
    Fakes().Facebook->LoggedIn = true;
    Gm().QuitGame();
    Frame();
    EXPECT_EQ(Count("QUITGAME#"), 1);
    EXPECT_TRUE(Link().IsConnect);
    // 0.9 and then 0.2 seconds put the two looks at 0.9 and 1.1, on either side of the one-second
    // delay.
    Advance(0.9);
    EXPECT_TRUE(DialogTopBar::reference->IsShowing);
    Advance(0.2);
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
}

TEST_F(SessionEndTest, TheExitDialogQuitsTheApplicationASecondLater) {
    Gm().EndSession({.Name = "ExitEvent", .Delay = 1, .Quit = true});
    Advance(0.5);
    EXPECT_FALSE(Fakes().Device->QuitCalls > 0);
    EXPECT_TRUE(Link().IsConnect);
    Advance(0.6);
    EXPECT_TRUE(Fakes().Device->QuitCalls > 0);
    EXPECT_FALSE(Link().IsConnect);
}
