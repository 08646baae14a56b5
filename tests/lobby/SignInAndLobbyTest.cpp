/*
 * Drives the sign-in screen and the lobby by clicks and direct calls and checks which screens
 * show, what their labels say and what is requested or stored. A test gets past the sign-in screen
 * by ConnectGuest, by a played-out Facebook sign-in, or by EnterLobby, which only sets an identity
 * and hides the screen. Answers from the fake Facebook, Apple and HTTP services come when the test
 * hands them over, so the test fixes the order of events. Frame or Advance runs before a check
 * where the game finishes its work later. An identity that starts with AD is a guest's, and some
 * screens refuse it.
 */
#include "core/DialogDocument.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "core/Ui.h"
#include "engine/Input.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogTopBar.h"
#include "net/TcpWeb.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/Picture.h"
#include "platform/Settings.h"
#include "lobby/DialogProfile.h"
#include "seat/PictureLoader.h"
#include "support/GameFixture.h"

#include <algorithm>

namespace {

// The helpers go through the game's global references, so they work only between the fixture's
// SetUp and TearDown.
class LobbyTest : public GameFixture {
  protected:
    GameManager& Gm() { return *GameManager::reference; }
    std::string LabelId() { return static_cast<Engine::Label*>(Find("DialogLogoGame/LabelId"))->Text(); }
    // Matches a whole log line, not a beginning or a part of one.
    bool Logged(const std::string& line) { return std::find(mLog.begin(), mLog.end(), line) != mLog.end(); }
    // The identity is set before the sign-in screen hides, so whatever the hiding and the next
    // frame draw or decide already sees this player.
    void EnterLobby(const std::string& id) {
        Gm().FacebookID = id;
        DialogLogoGame::reference->Hide();
        Frame();
    }
};

// Identity and name both come from the device's Id: an Id of 42 would give AD42 and Guest42.
TEST_F(LobbyTest, GuestSignsInWithTheDeviceIdentity) {
    ConnectGuest();
    EXPECT_EQ(Gm().FacebookID, "AD" + Fakes().Device->Id);
    EXPECT_EQ(Gm().FacebookName, "Guest" + Fakes().Device->Id);
    EXPECT_TRUE(TcpWeb::reference->IsConnect);
}

// Both clicks come before the initialisation is answered. The single entry in LogIns shows that
// the second click is swallowed and does not queue another sign-in.
TEST_F(LobbyTest, FacebookSignInRunsOnceAndLabelsTheScreen) {
    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Advance(0.3);
    auto& fb = *Fakes().Facebook;
    fb.CompleteInit();
    ASSERT_EQ(fb.LogIns.size(), 1u);
    EXPECT_EQ(fb.LogIns[0], std::vector<std::string>{"public_profile"});
    fb.CompleteLogIn({true, false, "", "123", "token"});
    ASSERT_EQ(fb.GraphPaths, std::vector<std::string>{"/me"});
    // The name arrives only with this answer. The label, the identity and the open connection are
    // checked without a frame in between, so they must be set while the answer is handled.
    fb.CompleteGraph({true, "", R"({"id":"123","name":"Nok"})"});
    EXPECT_EQ(LabelId(), "GameID : 123");
    EXPECT_EQ(Gm().FacebookID, "123");
    EXPECT_EQ(Gm().FacebookName, "Nok");
    EXPECT_TRUE(TcpWeb::reference->IsConnect);
    // After a log-out the screen starts over.
    DialogLogoGame::reference->Show();
    EXPECT_EQ(LabelId(), "ID : 0");
    EXPECT_EQ(Gm().IsLoginState, 0);
}

// The log-in itself succeeds here and only the request for the profile fails. A null Socket()
// means that no socket was ever made, which is stricter than a closed one.
TEST_F(LobbyTest, FailedProfileRequestOpensNoConnection) {
    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Advance(0.3);
    auto& fb = *Fakes().Facebook;
    fb.CompleteInit();
    fb.CompleteLogIn({true, false, "", "123", "token"});
    fb.CompleteGraph({false, "HTTP 500", ""});
    EXPECT_EQ(Socket(), nullptr);
    EXPECT_EQ(LabelId(), "ID : 0");
}

TEST_F(LobbyTest, DesktopFacebookDialogStopsTheClockUntilItCloses) {
    // The real desktop implementation takes the place of the fake, so the dialog is built in the
    // scene. Its HTTP service is still the fake one, which lets the test answer the Graph request
    // by hand.
    auto& services = Platform::Services::Get();
    services.Facebook = std::make_unique<Platform::DesktopFacebook>(
        *services.Http, "http://graph.test", std::map<std::string, std::string>{{"Name", "Nok"}});
    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Advance(0.3);
    Frame(); // the initialisation answer
    ASSERT_NE(Find("FacebookLoginDialog"), nullptr);
    EXPECT_EQ(mScene->GetClock().TimeScale, 0.f);
    auto* label = dynamic_cast<Engine::Label*>(Find("FacebookLoginDialog/Box/ButtonContinue/Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Continue as Nok");
    // The clock stands still at this point, yet the click must work: the dialog may not depend on
    // scaled time, or it could never be closed.
    Click("FacebookLoginDialog/Box/ButtonContinue");
    Frame();
    EXPECT_EQ(mScene->GetClock().TimeScale, 1.f);
    EXPECT_EQ(Find("FacebookLoginDialog"), nullptr);
    // The address is the host given to the constructor followed by /me.
    ASSERT_TRUE(Fakes().Http->IsPendingUrl("http://graph.test/me"));
    Fakes().Http->Respond("http://graph.test/me", {200, R"({"id":"55","name":"Nok"})", ""});
    Frame();
    EXPECT_EQ(LabelId(), "GameID : 55");
}

// The stand-in dialog speaks the game's language, and Escape cancels it.
TEST_F(LobbyTest, DesktopFacebookDialogInTheGamesLanguageClosesWithEscape) {
    auto& services = Platform::Services::Get();
    services.Facebook = std::make_unique<Platform::DesktopFacebook>(
        *services.Http, "http://graph.test", std::map<std::string, std::string>{{"Name", "Nok"}});
    // The dialog takes its texts from this function. Without it the button reads "Continue as
    // Nok", as the test before this one shows.
    services.Facebook->SetTextSource([](const std::string& key) { return Ui::Tr(key); });
    Click("DialogLogoGame/GoogleButton/ButtonLoginFacebook");
    Advance(0.3);
    Frame();
    auto* label = dynamic_cast<Engine::Label*>(Find("FacebookLoginDialog/Box/ButtonContinue/Label"));
    ASSERT_NE(label, nullptr);
    std::string expected = Ui::Tr("FacebookContinue");
    // The 6 is the length of "{name}". The translated text must contain that placeholder, because
    // replace throws when find reports no position.
    expected.replace(expected.find("{name}"), 6, "Nok");
    EXPECT_EQ(label->Text(), expected);
    EXPECT_NE(label->Text(), "Continue as Nok") << "the table of the chosen language, not English";
    auto* cancel = dynamic_cast<Engine::Label*>(Find("FacebookLoginDialog/Box/ButtonCancel/Label"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->Text(), Ui::Tr("FacebookCancel"));

    Engine::Input::PressKey(Engine::Key::Escape);
    Frame();
    Frame();
    EXPECT_EQ(Find("FacebookLoginDialog"), nullptr);
    EXPECT_EQ(mScene->GetClock().TimeScale, 1.f);
    // A cancelled sign-in has to put the state back to 0, the same value the screen has after a
    // log-out.
    EXPECT_EQ(Gm().IsLoginState, 0) << "the button works again";
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
    EXPECT_FALSE(Active("DialogExitGame")) << "Escape closed the dialog only";
}

TEST_F(LobbyTest, AppleErrorIsLoggedAndNothingElseHappens) {
    // The handler is called directly, since a hidden button cannot be clicked.
    DialogLogoGame::reference->OnClickLoginApple(); // the Apple set is hidden on this screen
    Fakes().AppleSignIn->Complete({false, false, "nope", "", ""});
    EXPECT_TRUE(Logged("Errors occurred: nope"));
    EXPECT_EQ(Socket(), nullptr);
    EXPECT_EQ(Gm().IsLoginState, 0);
}

// Opens each panel number in a new game and compares all five screens with the expected one, so a
// number that opens a second screen fails as well. DialogProfile is in the list although no number
// here may open it.
TEST_F(LobbyTest, TopBarPanelNumbers) {
    struct Case {
        int Type;
        const char* Opens; // the screen showing afterwards, or "" for none
    };
    // Numbers 2, 4 and 8 open none of these screens, and 42 stands for a number outside the range
    // in use.
    const Case cases[] = {
        {2, ""}, {3, "DialogRoom"}, {4, ""}, {5, "DialogShop"}, {6, "DialogDocument"}, {7, "DialogRanking"},
        {8, ""}, {42, ""}};
    const char* screens[] = {"DialogRoom", "DialogShop", "DialogDocument", "DialogRanking", "DialogProfile"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        // The game is rebuilt for each case, so a screen opened by one number cannot still show
        // for the next. Tearing down first keeps the calls in pairs: the framework has already run
        // SetUp once and runs TearDown after the last case.
        TearDown();
        SetUp();
        EnterLobby("1234");
        DialogTopBar::reference->SetActiveDialog(c.Type);
        Frame();
        // An empty Opens equals no screen name, so all five screens are then expected to be
        // hidden.
        for (const char* s : screens)
            EXPECT_EQ(Active(s), std::string(s) == c.Opens) << s;
    }
}

TEST_F(LobbyTest, TopBarRefusesWhileAPanelIsMovingAndGuestsGetNoRanking) {
    EnterLobby("1234");
    Gm().IsDialogMoving = true;
    DialogTopBar::reference->SetActiveDialog(3);
    EXPECT_FALSE(Active("DialogRoom"));
    // The flag is cleared first, so that the refusal below can only come from the guest identity.
    Gm().IsDialogMoving = false;
    Gm().FacebookID = "AD99";
    DialogTopBar::reference->SetActiveDialog(7);
    EXPECT_FALSE(Active("DialogRanking"));
    // The button is tried as well as the direct call, since a click could take another way to the
    // ranking.
    Click("DialogTopBar/Bar/ButtonRanking");
    EXPECT_FALSE(Active("DialogRanking"));
}

TEST_F(LobbyTest, FanPageSignsOutFirstAndOpensThePageASecondLater) {
    // A real connection is needed first, or the check that it is gone would prove nothing.
    ConnectGuest();
    EnterLobby("1234");
    DialogTopBar::reference->SetActiveDialog(1);
    EXPECT_TRUE(Active("DialogLogoGame"));
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_FALSE(TcpWeb::reference->IsConnect);
    EXPECT_TRUE(Fakes().Device->OpenedUrls.empty());
    // Just over the one-second delay; the check before it shows that the page does not open at
    // once.
    Advance(1.1);
    EXPECT_EQ(Fakes().Device->OpenedUrls,
              std::vector<std::string>{Platform::Settings::reference().FanPageURL});
}

// The field starts at "0", and entering that leaves the panel open. Another text closes the panel
// and puts "0" back for the next time.
TEST_F(LobbyTest, BonusEntryOpensWithZeroAndRefusesZero) {
    EnterLobby("1234");
    Click("DialogTopBar/Bar/BonusButton");
    auto* input = dynamic_cast<Engine::TextInput*>(Find("DialogTopBar/PanelInputBonus/Box/InputBonus"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Text(), "0");
    Click("DialogTopBar/PanelInputBonus/Box/ButtonBonusEnter");
    EXPECT_TRUE(Active("DialogTopBar/PanelInputBonus"));
    input->SetText("GOLD");
    Click("DialogTopBar/PanelInputBonus/Box/ButtonBonusEnter");
    EXPECT_FALSE(Active("DialogTopBar/PanelInputBonus"));
    EXPECT_EQ(input->Text(), "0");
}

TEST_F(LobbyTest, GuestsSeeTheSignInNoticeForTheShop) {
    EnterLobby("AD55");
    DialogTopBar::reference->OnClickShop();
    EXPECT_TRUE(Active("DialogNeedLogin"));
    EXPECT_FALSE(Active("DialogShop"));
    // The notice goes away by itself, without a click, within this time.
    Advance(2.1);
    EXPECT_FALSE(Active("DialogNeedLogin"));
}

TEST_F(LobbyTest, HideRealNameIsCreatedOffAndFlips) {
    auto& prefs = *Fakes().Prefs;
    EXPECT_EQ(DialogProfile::FlipHideRealName(), -1); // no setting yet: nothing
    // The default of -7 is a value the game does not store, so getting it back proves that the
    // setting is absent and not merely 0.
    EXPECT_EQ(prefs.GetInt("HideRealName", -7), -7);
    EnterLobby("1234"); // the lobby copy is drawn
    EXPECT_EQ(prefs.GetInt("HideRealName", -7), 0);
    auto* sw = dynamic_cast<Engine::Switch*>(Find("DialogProfile/Box/Stats/SpriteHideRealName"));
    ASSERT_NE(sw, nullptr);
    EXPECT_FALSE(sw->IsOn());
    // Each call flips the stored value, 0 to 1 and then 1 to 0, and the switch on the screen
    // follows it.
    DialogProfile::reference->OnChangeToggle();
    EXPECT_EQ(prefs.GetInt("HideRealName", -7), 1);
    EXPECT_TRUE(sw->IsOn());
    DialogProfile::reference->OnChangeToggle();
    EXPECT_EQ(prefs.GetInt("HideRealName", -7), 0);
}

TEST_F(LobbyTest, ProfileAsksForFreshParticularsWhenOpened) {
    ConnectGuest();
    EnterLobby("1234");
    // Set before Show, which fills the label from the value already held while the fresh one is
    // asked for. 2000000 is written in millions with two decimals.
    Gm().GamesCount = 2000000;
    DialogProfile::reference->Show();
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "USERINFO2#"), sent.end());
    EXPECT_EQ(DialogProfile::reference->LabelGamesCount->Text(), "2.00M");
}

TEST_F(LobbyTest, ThePlayerSummaryOpensTheProfileOverTheLobby) {
    ConnectGuest();
    EnterLobby("1234");
    DialogTopBar::reference->SetActiveDialog(6);
    Frame();
    ASSERT_TRUE(DialogDocument::reference->IsShowing);
    // Counts the requests sent so far. The checks compare with the count before the click, so
    // earlier requests do not matter.
    auto asked = [this] {
        const auto sent = Sent();
        return std::count(sent.begin(), sent.end(), "USERINFO2#");
    };
    const auto before = asked();
    Click("DialogTopBar/Bar/PlayerSummary/ButtonOpenProfile");
    Frame();
    EXPECT_TRUE(DialogProfile::reference->IsShowing);
    EXPECT_FALSE(DialogDocument::reference->IsShowing) << "the rules document makes way";
    EXPECT_EQ(asked(), before + 1);
    // The profile is already showing, so this click must not send the request again.
    Click("DialogTopBar/Bar/PlayerSummary/ButtonOpenProfile");
    Frame();
    EXPECT_EQ(asked(), before + 1) << "already open";
}

// The characters /, ? and = become %2F, %3F and %3D, so an identity cannot add a path segment or a
// query of its own. Two dots would mean the parent path and are therefore written %2E%2E. The
// small size asks for 100 by 100, the large one for 200 by 200.
TEST_F(LobbyTest, PictureAddressKeepsTheIdentityInOnePathSegment) {
    Platform::Settings::reference().GraphHost = "graph.test";
    EXPECT_EQ(PictureLoader::PictureAddress("a/b?c=d", PictureLoader::PictureSize::Small),
              "https://graph.test/a%2Fb%3Fc%3Dd/picture?width=100&height=100");
    EXPECT_EQ(PictureLoader::PictureAddress("1234", PictureLoader::PictureSize::Large),
              "http://graph.test/1234/picture?width=200&height=200");
    EXPECT_EQ(PictureLoader::PictureAddress("..", PictureLoader::PictureSize::Large),
              "http://graph.test/%2E%2E/picture?width=200&height=200");
}

TEST_F(LobbyTest, PictureLoaderKeepsThePictureUnlessAPictureArrives) {
    auto* owner = mScene->Root()->Add<Engine::Picture>("Owner");
    Engine::Image img;
    img.Width = img.Height = 2;
    // Two by two pixels at four bytes each make the 16 bytes below.
    img.Pixels.assign(16, 200);
    const std::string png = Platform::EncodePng(img);
    ASSERT_FALSE(png.empty());

    // With a wait of 0.25 s, one frame is too short for the request to go out and the 0.3 s below
    // is enough.
    PictureLoader::LoadPictureWWW(owner, owner, "http://p/1", {0.25, true});
    Frame();
    EXPECT_FALSE(Fakes().Http->IsPendingUrl("http://p/1")); // waits first
    Advance(0.3);
    // The status is 200, so only the failed decoding can tell that this is no picture. The owner
    // must keep the texture it had, here none.
    ASSERT_TRUE(Fakes().Http->Respond("http://p/1", {200, "<html>not a picture</html>", ""}));
    Advance(0.05);
    EXPECT_EQ(owner->Texture(), nullptr);

    // No wait is given, so the request is out after a single frame.
    PictureLoader::LoadPictureWWW(owner, owner, "http://p/2");
    Frame();
    ASSERT_TRUE(Fakes().Http->Respond("http://p/2", {200, png, ""}));
    Advance(0.05);
    ASSERT_NE(owner->Texture(), nullptr);
    EXPECT_EQ(owner->Texture()->Width, 2);

    // A Graph answer without picture.data.url starts nothing.
    const size_t asked = Fakes().Http->Requested.size();
    // One answer is valid JSON without the address and the other is not JSON at all. Both must end
    // quietly, leaving the number of requests as it was.
    PictureLoader::LoadPictureCallback(owner, R"({"picture":{"data":{}}})", [](const Engine::ImagePtr&) {});
    PictureLoader::LoadPictureCallback(owner, "not json", [](const Engine::ImagePtr&) {});
    Advance(0.05);
    EXPECT_EQ(Fakes().Http->Requested.size(), asked);
    EXPECT_TRUE(PictureLoader::isBogus(nullptr));
    EXPECT_TRUE(PictureLoader::Equivalent("", ""));
    // A shared beginning is not enough for two texts to count as equal.
    EXPECT_FALSE(PictureLoader::Equivalent("ab", "abc"));
}

} // namespace
