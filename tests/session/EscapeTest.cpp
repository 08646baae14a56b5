#include "core/DialogDocument.h"
#include "core/DialogExitGame.h"
#include "engine/Input.h"
#include "envelope/DialogAngPoa.h"
#include "lobby/DialogNeedLogin.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "net/NetFixture.h"
#include "lobby/DialogProfile.h"

#include <string>
#include <vector>

namespace {

// The first server's sign-in answer for a player in no room.
std::string LobbyUserInfo() {
    std::vector<std::string> f(42, "");
    f[0] = "USERINFO";
    f[1] = "77";
    f[4] = "3";
    f[5] = "50000";
    f[6] = "50000";
    for (size_t i : {7u, 8u, 9u, 10u, 11u, 15u, 18u})
        f[i] = "0";
    f[19] = "-1";
    f[20] = "-1";
    for (int n = 1; n <= 11; ++n)
        f[20 + static_cast<size_t>(n)] = "ws://10.0.0." + std::to_string(n) + ":5100";
    for (size_t i = 32; i < 42; ++i)
        f[i] = "0";
    std::string out;
    for (size_t i = 0; i < f.size(); ++i)
        out += (i ? "#" : "") + f[i];
    return out;
}

const char* kLobbyState = "USERALLINFO#1#77###3#50000#50000#0#100#0#0#0#";

} // namespace

// Escape on the desktop: the topmost dialog, pad or panel closes first; with
// nothing open it is the Back key.
class EscapeTest : public NetFixture {
  protected:
    void Escape() {
        Engine::Input::PressKey(Engine::Key::Escape);
        Frame();
    }
    // The first server accepts the sign-in: the lobby opens.
    void InLobby() {
        Receive(LobbyUserInfo());
        Frame();
        ASSERT_TRUE(DialogTopBar::reference->IsShowing);
    }
    void SignInAgainAsGuest() {
        Click("DialogLogoGame/GoogleButton/ButtonLoginGuest");
        Socket()->ServerOpen();
        Frame();
        InLobby();
    }
    bool Showing(Screen* s) { return s->IsShowing && s->Panel->ActiveInHierarchy(); }
};

TEST_F(EscapeTest, OnTheSignInScreenItAsksAndASecondEscapeTakesTheQuestionBack) {
    Escape();
    EXPECT_TRUE(Showing(DialogExitGame::reference));
    Escape();
    EXPECT_FALSE(DialogExitGame::reference->IsShowing);
    EXPECT_TRUE(Showing(DialogLogoGame::reference));
    Advance(2);
    EXPECT_FALSE(Fakes().Device->QuitRequested());
}

TEST_F(EscapeTest, PanelsCloseOneByOneBeforeTheLobbyLogsOut) {
    InLobby();
    Click("DialogTopBar/Bar/ButtonRoom");
    Socket()->ServerOpen(); // the room list's game server
    Frame();
    Click("DialogTopBar/Bar/ButtonRule"); // the rules open over the room list
    ASSERT_TRUE(Showing(DialogDocument::reference));
    ASSERT_TRUE(Showing(DialogRoom::reference));

    Escape();
    EXPECT_FALSE(DialogDocument::reference->IsShowing);
    EXPECT_TRUE(Showing(DialogRoom::reference));
    Escape();
    EXPECT_FALSE(DialogRoom::reference->IsShowing);
    EXPECT_TRUE(Showing(DialogTopBar::reference));
    EXPECT_EQ(Count("QUITGAME#"), 0);
    EXPECT_TRUE(Link().IsConnect);

    // Nothing open: the Back key logs out, once however often it is pressed.
    Escape();
    Escape();
    EXPECT_EQ(Count("QUITGAME#"), 1);
    Advance(1.1);
    EXPECT_TRUE(Showing(DialogLogoGame::reference));
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_FALSE(DialogExitGame::reference->IsShowing);
    EXPECT_FALSE(Link().IsConnect);
}

TEST_F(EscapeTest, TheMembersOnlyNoticeClosesBeforeThePanelUnderIt) {
    InLobby();
    Click("DialogTopBar/Bar/ButtonRule");
    Click("DialogTopBar/Bar/ButtonRanking"); // a guest: the notice, over the rules
    ASSERT_TRUE(Showing(DialogNeedLogin::reference));
    Escape();
    EXPECT_FALSE(DialogNeedLogin::reference->IsShowing);
    EXPECT_TRUE(Showing(DialogDocument::reference));
    Escape();
    EXPECT_FALSE(DialogDocument::reference->IsShowing);
    EXPECT_TRUE(Link().IsConnect);
}

TEST_F(EscapeTest, TheEnvelopeOverTheProfileClosesFirstAndLeavesTheProfileAsItWas) {
    Gm().FacebookID = "10001234"; // a member
    InLobby();
    Click("DialogTopBar/Bar/ButtonProfile");
    ASSERT_TRUE(Showing(DialogProfile::reference));
    DialogAngPoa::reference->Show(); // the envelope, opened from the profile
    ASSERT_TRUE(Showing(DialogAngPoa::reference));
    Escape();
    EXPECT_FALSE(DialogAngPoa::reference->IsShowing) << "the topmost overlay closes";
    EXPECT_TRUE(Showing(DialogProfile::reference)) << "the profile under it stays";
    Escape();
    EXPECT_FALSE(DialogProfile::reference->IsShowing);
    EXPECT_TRUE(Showing(DialogTopBar::reference));
    EXPECT_TRUE(Active("DialogTopBar/PanelRoomType/ButtonType3")) << "the lobby's class buttons are back";
    EXPECT_EQ(Count("QUITGAME#"), 0);
}

TEST_F(EscapeTest, TheRankingClosesWithoutLoggingOut) {
    Gm().FacebookID = "10001234"; // a member
    InLobby();
    Click("DialogTopBar/Bar/ButtonRanking");
    ASSERT_TRUE(Showing(DialogRanking::reference));
    Escape();
    EXPECT_FALSE(DialogRanking::reference->IsShowing);
    Advance(1.5);
    EXPECT_TRUE(Showing(DialogTopBar::reference));
    EXPECT_EQ(Count("QUITGAME#"), 0);
}

// What used to break the next session: the lobby stayed live for the second
// the log-out waits, and a room list opened then outlived it, drawn over the
// sign-in screen without its top bar; its class tabs then reopened the lobby.
TEST_F(EscapeTest, RequestsDuringTheLogOutSecondAreRefusedAndTheNextSessionIsWhole) {
    InLobby();
    Escape();
    ASSERT_EQ(Count("QUITGAME#"), 1);
    Advance(0.3);
    Click("DialogTopBar/Welcome/ButtonPlay");
    Click("DialogTopBar/PanelRoomType/ButtonType6");
    Click("DialogTopBar/Bar/ButtonProfile");
    EXPECT_FALSE(DialogRoom::reference->IsShowing);
    EXPECT_FALSE(DialogProfile::reference->IsShowing);
    Advance(1);
    EXPECT_TRUE(Showing(DialogLogoGame::reference));
    EXPECT_FALSE(Find("DialogRoom")->ActiveSelf());
    EXPECT_FALSE(Find("DialogTopBar")->ActiveSelf());

    SignInAgainAsGuest();
    Click("DialogTopBar/Welcome/ButtonPlay");
    ASSERT_TRUE(Showing(DialogRoom::reference));
    EXPECT_TRUE(Showing(DialogTopBar::reference));
    Advance(1.1);
    Click("DialogRoom/PanelList/ButtonTab2Card");
    Socket()->ServerOpen();
    Receive("GAMESERVER6");
    Receive(kLobbyState);
    Frame();
    EXPECT_TRUE(Showing(DialogRoom::reference));
    EXPECT_TRUE(Showing(DialogTopBar::reference));
    EXPECT_EQ(Gm().RoomClass, 6);
    EXPECT_FALSE(Gm().IsDialogMoving);
}

TEST_F(EscapeTest, AtTheTableThePadClosesAndThenNothingHappens) {
    LeaveSignIn();
    auto& table = *DialogGame::reference;
    table.Show();
    table.PanelNumber->SetActive(true);
    const auto before = Sent().size();
    Escape();
    EXPECT_FALSE(table.PanelNumber->ActiveSelf());
    Escape();
    Advance(1.5);
    EXPECT_TRUE(Showing(&table));
    EXPECT_FALSE(DialogExitGame::reference->IsShowing);
    EXPECT_EQ(Sent().size(), before);
}

TEST_F(EscapeTest, ACancelledFacebookSignInLeavesItsButtonWorking) {
    // Back on the sign-in screen from the guest session of the fixture.
    Close(DialogTopBar::reference);
    Link().CloseLink();
    DialogLogoGame::reference->Show();
    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Advance(0.3);
    auto& fb = *Fakes().Facebook;
    if (!fb.Initialized) fb.CompleteInit();
    ASSERT_EQ(fb.PendingLogIns(), 1u);
    Platform::FacebookLoginResult cancelled;
    cancelled.Cancelled = true;
    fb.CompleteLogIn(cancelled);
    EXPECT_EQ(Gm().IsLoginState, 0);
    EXPECT_FALSE(DialogWaiting::reference->IsShowing);

    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Advance(0.3);
    EXPECT_EQ(fb.PendingLogIns(), 1u) << "the second press asks again";
}
