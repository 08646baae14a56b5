/*
 * Builds and runs the sign-in screen: provider buttons, a test panel for editor builds and five
 * notices that start hidden. Build must come before Show, which uses the nodes it makes. Show puts
 * IsLoginState back to 0, and a Facebook or Apple sign-in sets it to 1. Guest and Apple sign-ins
 * connect the game link from here, while Facebook goes through GameFacebook. Hide leads on into
 * the lobby; Hide2 just closes the screen.
 */
#include "lobby/DialogLogoGame.h"
#include "core/ButtonUserActivating.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "core/Overlays.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "lobby/DialogTopBar.h"
#include "lobby/LobbyButtons.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "core/GameSound.h"

DialogLogoGame* DialogLogoGame::reference = nullptr;

namespace {

// A notice box over the sign-in screen: a title, a message and one button
// whose control closes the notice (and may do more).
template <class B>
B* MakeNotice(Engine::Node* parent, Engine::Node*& notice, const std::string& name, const Ui::Caption& title,
              const Ui::Caption& text, const std::string& buttonName, const std::string& sprite,
              const Ui::Caption& caption) {
    // The notice is a reference to the caller's pointer, so this assignment fills the dialog's own
    // member, through which the notice is shown later.
    notice = parent->Add<Engine::Node>(name);
    notice->SetSize({1280, 720});
    Ui::Shade(notice, 0.6f);
    auto* box = Ui::DialogBox(notice, title, {660, 340});
    Ui::Panel(box, "Icon", "icon/settings", {0, 62}, {64, 64});
    Ui::Text(box, "LabelText", text, {0, -8}, {600, 90}, 26);
    auto* button = Ui::Button(box, buttonName, sprite, caption, {0, -112}, {260, 78});
    auto* control = button->AddComponent<B>();
    // B must have a Panel field: it tells the control which notice to close.
    control->Panel = notice;
    notice->SetActive(false);
    Overlays::Add(notice, nullptr);
    return control;
}

// One provider button: a sprite plate with a round badge on its left.
Engine::Button* ProviderButton(Engine::Node* parent, const std::string& name, const std::string& sprite,
                               const std::string& badge, const Ui::Caption& caption, float y,
                               std::function<void()> onClick) {
    auto* b = Ui::Button(parent, name, sprite, caption, {0, y}, {440, 84}, std::move(onClick), 27);
    // Moves the caption 26 to the right to balance the badge. The badge is 58 wide around -178, so
    // it covers -207 to -149 of a plate that starts at -220.
    if (auto* label = b->Find("Label")) label->SetLocalPosition({26, 0});
    // A radius of 29 is half the 58 side, which makes the square a circle.
    auto* mark = Ui::Fill(b, "Badge", Engine::Color(1, 1, 1, 0.92f), {-178, 0}, {58, 58}, 29);
    Ui::Text(mark, "Letter", badge, {0, 0}, {58, 58}, 30, Engine::Color::Rgb(0x1d2b45))->SetBold(true);
    return b;
}

} // namespace

void DialogLogoGame::Build() {
    Ui::Panel(Panel, "Background", "table/background", {0, 0}, {1280, 720});
    Ui::Fill(Panel, "Vignette", Engine::Color(0, 0, 0, 0.25f), {0, 0}, {1280, 720});
    Ui::Panel(Panel, "Logo", "logo", {0, 168}, {520, 280});

    // The provider card.
    auto* card =
        Ui::Fill(Panel, "Card", Engine::Color(0.04f, 0.07f, 0.12f, 0.78f), {0, -150}, {520, 330}, 22);
    Ui::Text(card, "LabelTitle", Ui::Tr("SignInTitle"), {0, 132}, {480, 44}, 26, Engine::Color::Rgb(0xffe9a8))
        ->SetBold(true);
    Ui::Fill(card, "Rule", Engine::Color(1, 0.91f, 0.66f, 0.35f), {0, 104}, {420, 2});

    // A holder for two buttons, so that Show can switch them together. With the holder at -150,
    // the buttons land at -112 and -212; being 84 high, they leave a gap of 16.
    GoogleButton = Panel->Add<Engine::Node>("GoogleButton");
    GoogleButton->SetLocalPosition({0, -150});
    ProviderButton(GoogleButton, "ButtonLoginGuest", "button/green", "G", Ui::Tr("LoginGuest"), 38,
                   [this] { OnClickLoginGuest(); });
    ProviderButton(GoogleButton, "ButtonLoginFacebook", "button/blue", "f", Ui::Tr("LoginFacebook"), -62,
                   [this] { OnClickLoginFacebook(); });
    // This holder sits at the same point and its button at the same -62, so the Apple button would
    // cover the Facebook one if both holders were active.
    AppleButton = Panel->Add<Engine::Node>("AppleButton");
    AppleButton->SetLocalPosition({0, -150});
    ProviderButton(AppleButton, "ButtonLoginApple", "button/grey", "A", Ui::Tr("LoginApple"), -62,
                   [this] { OnClickLoginApple(); });
    Ui::Text(Panel, "LabelHint", Ui::Tr("SignInHint"), {0, -292}, {640, 30}, 17,
             Engine::Color(1, 1, 1, 0.6f));

    LabelVersion = Ui::Text(Panel, "LabelVersion", "", {-500, -336}, {260, 32}, 17,
                            Engine::Color(1, 1, 1, 0.7f), Engine::Align::Left);
    LabelId = Ui::Text(Panel, "LabelId", "ID : 0", {500, -336}, {260, 32}, 17, Engine::Color(1, 1, 1, 0.7f),
                       Engine::Align::Right);

    BuildTestPanel();

    MakeNotice<ButtonUpdateVersion>(Panel, PanelError, "PanelError", Ui::Tr("OldVersionTitle"),
                                    Ui::Tr("OldVersionText"), "ButtonUpdateVersion", "button/gold",
                                    Ui::Tr("Update"));
    MakeNotice<ButtonServerOffline>(Panel, PanelOffline, "PanelOffline", Ui::Tr("OfflineTitle"),
                                    Ui::Tr("OfflineText"), "ButtonServerOffline", "button/green",
                                    Ui::Tr("OK"));
    MakeNotice<ButtonUserActivating>(Panel, PanelUserActivating, "PanelUserActivating",
                                     Ui::Tr("UserActivatingTitle"), Ui::Tr("UserActivating"),
                                     "ButtonUserActivating", "button/green", Ui::Tr("OK"));
    MakeNotice<ButtonServerFull>(Panel, PanelServerFull, "PanelServerFull", Ui::Tr("ServerFullTitle"),
                                 Ui::Tr("ServerFull"), "ButtonServerFull", "button/green", Ui::Tr("OK"));
    // Shares its control class with the server-full notice. Each call makes a separate control
    // with its own Panel, so a button closes just the notice it sits on.
    MakeNotice<ButtonServerFull>(Panel, PanelServerShutdown, "PanelServerShutdown",
                                 Ui::Tr("ServerShutdownTitle"), Ui::Tr("ServerShutdown"),
                                 "ButtonServerShutdown", "button/green", Ui::Tr("OK"));
}

// Development sign-ins, shown only in editor builds.
void DialogLogoGame::BuildTestPanel() {
    PanelTest = Ui::Fill(Panel, "PanelTest", Engine::Color(0, 0, 0, 0.55f), {500, 40}, {250, 380}, 14);
    Ui::Text(PanelTest, "LabelTitle", "TEST", {0, 165}, {220, 30}, 18, Engine::Color::Rgb(0xffe9a8));
    // No callback is passed for this button or the two below: the component added to each holds
    // its click action.
    auto* fixed =
        Ui::Button(PanelTest, "ButtonLoginGuest", "button/grey", "Guest", {0, 120}, {210, 52}, {}, 20);
    fixed->AddComponent<ButtonLoginGuest>()->Number = FixedGuestNumber;
    auto* test =
        Ui::Button(PanelTest, "ButtonLoginTest", "button/grey", "Test 1", {0, 60}, {210, 52}, {}, 20);
    auto* t = test->AddComponent<ButtonLoginTest>();
    t->id = "1000000001";
    t->namefb = "Tester One";
    auto input = [&](const std::string& name, const std::string& hint, float y) {
        auto* in = PanelTest->Add<Engine::TextInput>(name);
        in->SetSize({210, 46});
        in->SetLocalPosition({0, y});
        in->SetColor(Engine::Color(1, 1, 1, 0.9f));
        in->SetRadius(8);
        in->SetPlaceholder(hint);
        in->MaxLength = 40;
        return in;
    };
    auto* id = input("InputId", "id", -10);
    auto* name = input("InputName", "name", -64);
    auto* custom = Ui::Button(PanelTest, "ButtonLoginCustom", "button/blue", Ui::Tr("LoginCustom"), {0, -124},
                              {210, 52}, {}, 20);
    // The component keeps pointers to the inputs and reads their text at the tap, so both must
    // live as long as the button.
    auto* c = custom->AddComponent<ButtonLoginCustom>();
    c->id = id;
    c->namefb = name;
    PanelTest->SetActive(false);
}

// Returns the screen to its starting state, whatever the last visit left behind.
void DialogLogoGame::Show() {
    AppleButton->SetActive(false);
    GoogleButton->SetActive(true);
    Panel->SetActive(true);
    Sound().PlaySoundPopup();
    // Without this reset, a Facebook sign-in begun on an earlier visit would keep that button
    // dead.
    TheGame().IsLoginState = 0;
    LabelVersion->SetText("Version " + TheGame().GameVersionForLabel);
    if (PanelTest) PanelTest->SetActive(TheGame().IsEditor);
    IsShowing = true;
    LabelId->SetText("ID : 0");
}

void DialogLogoGame::ShowCompleted() {
    IsShowing = true;
    LabelId->SetText("ID : 0");
}

void DialogLogoGame::Hide() {
    HideCompleted();
}

// The way into the lobby: the top bar opens with panel 2 and the "Login" event is tracked. Call it
// for a completed sign-in, since a plain close through here would be tracked as a login as well.
void DialogLogoGame::HideCompleted() {
    Waiting().Hide();
    Panel->SetActive(false);
    if (DialogTopBar::reference) {
        DialogTopBar::reference->Show();
        DialogTopBar::reference->SetActiveDialog(2);
    }
    auto& s = Platform::Services::Get();
    const std::string token = Platform::Settings::reference().EventToken("Login");
    if (s.Attribution) s.Attribution->TrackEvent(token);
    IsShowing = false;
}

void DialogLogoGame::Hide2() {
    HideCompleted2();
}

// Leaves the waiting indicator and the top bar alone and tracks nothing.
void DialogLogoGame::HideCompleted2() {
    Panel->SetActive(false);
    IsShowing = false;
}

void DialogLogoGame::FixedUpdate() {
    // Keeps the link's silence timer fresh while the player is still here.
    if (IsShowing) GameLink().mPingTime = static_cast<float>(Engine::Now());
}

// Builds the identity from the device, so the same DeviceId gives the same guest: an id of "77"
// becomes "AD77" and "Guest77". IsLoginState is neither checked nor set on this path.
void DialogLogoGame::OnClickLoginGuest() {
    Waiting().Show();
    const std::string device = Platform::Services::Get().Device->DeviceId();
    auto* gm = GameManager::reference;
    gm->FacebookID = "AD" + device;
    gm->FacebookName = "Guest" + device;
    Sound().PlaySoundButton();
    GameLink().Connect(gm->FacebookID, gm->FacebookName);
}

void DialogLogoGame::OnClickLoginFacebook() {
    auto* gm = GameManager::reference;
    if (gm->IsLoginState == 0) {
        // Set before the 0.25 s wait rather than inside it, so a second tap cannot start another
        // sequence. The button sound below still plays for an ignored tap.
        gm->IsLoginState = 1;
        Engine::Sequences().Start(Panel, "ButtonLoginFacebookEvent").Wait(0.25).Do([] {
            Waiting().Show();
            if (GameFacebook::reference) GameFacebook::reference->Connect();
        });
    }
    Sound().PlaySoundButton();
}

void DialogLogoGame::OnClickLoginApple() {
    auto* apple = Platform::Services::Get().AppleSignIn.get();
    if (!apple) return;
    // The result comes through a callback that holds this dialog, so the dialog has to outlive the
    // sign-in.
    apple->SignIn([this](const Platform::AppleSignInResult& r) { OnLogin(r); });
}

void DialogLogoGame::OnLogin(const Platform::AppleSignInResult& r) {
    // Failure is either an error text or a result that is not Ok; with no text it is logged as
    // "cancelled". Leaving here keeps the identity and IsLoginState unchanged, so the player can
    // try again.
    if (!r.Error.empty() || !r.Ok) {
        Platform::Log::Write("Errors occurred: " + (r.Error.empty() ? std::string("cancelled")
                                                                    : Platform::Log::ServerText(r.Error)));
        return;
    }
    // The identity goes to GameFacebook as well as GameManager, so both agree before the link
    // connects.
    if (GameFacebook::reference) {
        GameFacebook::reference->FacebookID = r.UserId;
        GameFacebook::reference->FacebookName = r.Name;
    }
    auto* gm = GameManager::reference;
    gm->FacebookID = r.UserId;
    gm->FacebookName = r.Name;
    // The screen may have closed before the result came; then the label is left alone, but the
    // connection still goes ahead.
    if (IsShowing) LabelId->SetText("GameID : " + r.UserId);
    gm->IsLoginState = 1;
    GameLink().Connect(r.UserId, r.Name);
}

void DialogLogoGame::ShowServerOffline() {
    if (PanelOffline) PanelOffline->SetActive(true);
}

// Raises the notice for a session's end without lowering one already up. The old-version notice,
// PanelError, has no case here.
void DialogLogoGame::ShowSessionNotice(SessionNotice notice) {
    switch (notice) {
    case SessionNotice::ServerOffline:
        ShowServerOffline();
        break;
    case SessionNotice::ServerFull:
        if (PanelServerFull) PanelServerFull->SetActive(true);
        break;
    case SessionNotice::UserActivating:
        if (PanelUserActivating) PanelUserActivating->SetActive(true);
        break;
    case SessionNotice::ServerShutdown:
        if (PanelServerShutdown) PanelServerShutdown->SetActive(true);
        break;
    case SessionNotice::None:
        break;
    }
}
