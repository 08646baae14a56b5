/*
 * Checks how the Back key, logging out and quitting act in each state of the game: the sign-in
 * screen, the lobby, the table, and before any scene exists. The fixture connects a guest and
 * records what is sent, so a session's end can be followed from the goodbye message to the closed
 * link about a second later. The last two tests run without the fixture, because they need the
 * global records to be null.
 */
#include "core/DialogExitGame.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "engine/Input.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "net/TcpWeb.h"
#include "lobby/DialogProfile.h"
#include "support/GameFixture.h"
#include "support/fakes/FakeServices.h"
#include "table/DialogGame.h"

#include <algorithm>

class GameManagerTest : public GameFixture {
  protected:
    // The frame after the key press gives the game's input handling a chance to act on it before
    // the test looks.
    void PressBack() {
        Engine::Input::PressKey(Engine::Key::Escape);
        Frame();
    }
    // Counts whole messages equal to the text, not messages that contain it.
    int Count(const std::string& text) {
        auto s = Sent();
        return static_cast<int>(std::count(s.begin(), s.end(), text));
    }
};

TEST_F(GameManagerTest, StartUpShowsTheSignInScreenAndFixesTheDevice) {
    EXPECT_TRUE(Active("DialogLogoGame"));
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
    EXPECT_FALSE(Active("DialogTopBar"));
    EXPECT_TRUE(Fakes().Device->Landscape);
    // Comparing with an engaged optional tells "set to false" apart from "not set at all".
    EXPECT_EQ(Fakes().Device->SleepAllowed, std::optional<bool>(false));
}

TEST_F(GameManagerTest, BackKeyOnTheSignInScreenAsksBeforeExiting) {
    PressBack();
    EXPECT_TRUE(DialogExitGame::reference->IsShowing);
    EXPECT_TRUE(Active("DialogExitGame"));
    EXPECT_FALSE(Fakes().Device->QuitRequested());
}

TEST_F(GameManagerTest, BackKeyAtTheTableDoesNothing) {
    ConnectGuest();
    // Hide would open the top bar and with it the lobby.
    DialogLogoGame::reference->Hide2();
    DialogGame::reference->Show();
    const auto before = Sent().size();
    PressBack();
    // Waits longer than the one-second log-out delay, so a log-out started by mistake would show
    // up in the checks below.
    Advance(2);
    EXPECT_TRUE(DialogGame::reference->IsShowing);
    EXPECT_FALSE(DialogExitGame::reference->IsShowing);
    EXPECT_EQ(Sent().size(), before);
}

TEST_F(GameManagerTest, BackKeyInTheLobbyClosesPanelsAndLogsOutASecondLater) {
    ConnectGuest();
    DialogLogoGame::reference->Hide(); // opens the top bar
    ASSERT_TRUE(DialogTopBar::reference->IsShowing);
    DialogProfile::reference->Show();
    // The room list as it stands open, without asking a game server for rooms.
    DialogRoom::reference->Panel->SetActive(true);
    DialogRoom::reference->IsShowing = true;
    // The Back key's own steps (the desktop's Escape would close the panels one by one first).
    GameManager::reference->BackKey();
    Frame();
    EXPECT_FALSE(DialogRoom::reference->IsShowing);
    EXPECT_FALSE(DialogProfile::reference->IsShowing);
    // The goodbye goes out at once while the link stays open. The link closes and the sign-in
    // screen returns only between 0.9 and 1.1 seconds later.
    EXPECT_EQ(Count("QUITGAME#"), 1);
    EXPECT_TRUE(TcpWeb::reference->IsConnect);
    Advance(0.9);
    EXPECT_FALSE(DialogLogoGame::reference->IsShowing);
    Advance(0.2);
    EXPECT_FALSE(TcpWeb::reference->IsConnect);
    EXPECT_EQ(TcpWeb::reference->mReconnectID, 0);
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
    EXPECT_TRUE(Active("DialogLogoGame"));
}

TEST_F(GameManagerTest, LogOutOutsideTheLobbyDoesNothing) {
    ConnectGuest();
    const auto before = Sent().size();
    // The guest is connected but the sign-in screen has not been hidden, so there is no lobby to
    // leave.
    GameManager::reference->OnLogOut();
    Advance(1.5);
    EXPECT_EQ(Sent().size(), before);
    EXPECT_TRUE(TcpWeb::reference->IsConnect);
}

TEST_F(GameManagerTest, QuittingWhileNotConnectedSendsNothingAndStartsNothing) {
    // An unchanged count of running sequences shows that no delayed closing was scheduled.
    const size_t sequences = mScene->Sequences().Count();
    GameManager::reference->OnApplicationQuit();
    EXPECT_EQ(mScene->Sequences().Count(), sequences);
    EXPECT_EQ(Socket(), nullptr);
}

TEST_F(GameManagerTest, QuittingWhileConnectedSaysGoodbye) {
    ConnectGuest();
    GameManager::reference->OnApplicationQuit();
    EXPECT_EQ(Count("QUITGAME#"), 1);
    Advance(1.1);
    EXPECT_FALSE(TcpWeb::reference->IsConnect);
}

// Before the scene exists there is no record: what would reach it reaches a
// stand-in on which the Back key, quitting and logging out end no session.
TEST(GameManagerStandIn, WithoutTheRecordNoSessionEnds) {
    ASSERT_EQ(GameManager::reference, nullptr);
    const auto fakes = TestSupport::InstallFakeServices();
    GameManager& idle = TheGame();
    EXPECT_TRUE(idle.IsIdle());
    // The counter is shared with the callback by value, so it stays valid for as long as the
    // callback is held.
    const auto goodbyes = std::make_shared<int>(0);
    idle.Links.SayGoodbye = [goodbyes] { ++*goodbyes; };
    // Reports an open link, so a missing goodbye cannot be put down to there being no connection.
    idle.Links.GameLinkOpen = [] { return true; };
    idle.QuitGame();
    idle.OnApplicationQuit();
    idle.OnLogOut();
    idle.BackKey();
    idle.EscapeKey();
    idle.EndSession({.Name = "Test", .SayGoodbye = true});
    // Takes the test's callbacks off the object again, as TheGame() hands it out by reference and
    // later users could meet them.
    idle.Links = {};
    EXPECT_EQ(*goodbyes, 0);
    EXPECT_FALSE(idle.IsSessionEnding());
    EXPECT_FALSE(fakes->Device->QuitRequested());
    EXPECT_EQ(GameManager::reference, nullptr);
}

TEST(DialogWaitingStandIn, WithoutTheDialogNothingShows) {
    ASSERT_EQ(DialogWaiting::reference, nullptr);
    Waiting().Show();
    EXPECT_FALSE(Waiting().IsShowing);
    EXPECT_EQ(Waiting().Panel, nullptr);
    Waiting().Hide();
    EXPECT_EQ(DialogWaiting::reference, nullptr);
}
