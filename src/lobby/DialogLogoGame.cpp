#include "lobby/DialogLogoGame.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "seat/GameSound.h"

DialogLogoGame* DialogLogoGame::reference = nullptr;

namespace {

// A notice box over the sign-in screen with one button that closes it.
Engine::Node* MakeNotice(Engine::Node* parent, const std::string& name, const std::string& title,
                         const std::string& text, const std::string& buttonName, const std::string& caption,
                         std::function<void(Engine::Node*)> onClick) {
    auto* notice = parent->Add<Engine::Node>(name);
    notice->SetSize({1280, 720});
    Ui::Shade(notice, 0.55f);
    auto* box = Ui::DialogBox(notice, title, {640, 330});
    Ui::Text(box, "LabelText", text, {0, 15}, {580, 110}, 26);
    Ui::Button(box, buttonName, "button/green", caption, {0, -110}, {240, 74},
               [notice, onClick] { onClick(notice); });
    notice->SetActive(false);
    return notice;
}

} // namespace

void DialogLogoGame::Build() {
    Ui::Panel(Panel, "Background", "table/background", {0, 0}, {1280, 720});
    Ui::Panel(Panel, "Logo", "logo", {0, 150}, {560, 300});
    LabelVersion = Ui::Text(Panel, "LabelVersion", "", {-520, -335}, {220, 36}, 18,
                            Engine::Color(1, 1, 1, 0.7f), Engine::Align::Left);
    LabelId = Ui::Text(Panel, "LabelId", "ID : 0", {520, -335}, {220, 36}, 18, Engine::Color(1, 1, 1, 0.7f),
                       Engine::Align::Right);

    GoogleButton = Panel->Add<Engine::Node>("GoogleButton");
    GoogleButton->SetLocalPosition({0, -110});
    Ui::Button(GoogleButton, "ButtonLoginGuest", "button/green", Ui::Tr("LoginGuest"), {0, 40}, {420, 86},
               [this] { OnClickLoginGuest(); });
    Ui::Button(GoogleButton, "ButtonLoginFacebook", "button/blue", Ui::Tr("LoginFacebook"), {0, -62},
               {420, 86}, [this] { OnClickLoginFacebook(); });
    AppleButton = Panel->Add<Engine::Node>("AppleButton");
    AppleButton->SetLocalPosition({0, -110});
    Ui::Button(AppleButton, "ButtonLoginApple", "button/grey", Ui::Tr("LoginApple"), {0, -160}, {420, 86},
               [this] { OnClickLoginApple(); });

    PanelError =
        MakeNotice(Panel, "PanelError", Ui::Tr("OldVersionTitle"), Ui::Tr("OldVersionText"),
                   "ButtonUpdateVersion", Ui::Tr("Update"), [](Engine::Node* n) { n->SetActive(false); });
    PanelOffline =
        MakeNotice(Panel, "PanelOffline", Ui::Tr("OfflineTitle"), Ui::Tr("OfflineText"),
                   "ButtonServerOffline", Ui::Tr("OK"), [](Engine::Node* n) { n->SetActive(false); });
    PanelUserActivating =
        MakeNotice(Panel, "PanelUserActivating", Ui::Tr("UserActivating"), Ui::Tr("UserActivating"),
                   "ButtonUserActivating", Ui::Tr("OK"), [](Engine::Node* n) { n->SetActive(false); });
    PanelServerFull =
        MakeNotice(Panel, "PanelServerFull", Ui::Tr("ServerFull"), Ui::Tr("ServerFull"), "ButtonServerFull",
                   Ui::Tr("OK"), [](Engine::Node* n) { n->SetActive(false); });
}

void DialogLogoGame::Show() {
    AppleButton->SetActive(false);
    GoogleButton->SetActive(true);
    Panel->SetActive(true);
    if (GameSound::reference) GameSound::reference->PlaySoundPopup();
    GameManager::reference->IsLoginState = 0;
    LabelVersion->SetText(Ui::Tr("Version") + GameManager::reference->GameVersionForLabel);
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

void DialogLogoGame::HideCompleted() {
    if (DialogWaiting::reference) DialogWaiting::reference->Hide();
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

void DialogLogoGame::HideCompleted2() {
    Panel->SetActive(false);
    IsShowing = false;
}

void DialogLogoGame::FixedUpdate() {
    // Keeps the link's silence timer fresh while the player is still here.
    if (IsShowing && TcpWeb::reference) TcpWeb::reference->mPingTime = static_cast<float>(Engine::Now());
}

void DialogLogoGame::OnClickLoginGuest() {
    if (DialogWaiting::reference) DialogWaiting::reference->Show();
    const std::string device = Platform::Services::Get().Device->DeviceId();
    auto* gm = GameManager::reference;
    gm->FacebookID = "AD" + device;
    gm->FacebookName = "Guest" + device;
    if (GameSound::reference) GameSound::reference->PlaySoundButton();
    if (TcpWeb::reference) TcpWeb::reference->Connect(gm->FacebookID, gm->FacebookName);
}

void DialogLogoGame::OnClickLoginFixedGuest() {
    if (DialogWaiting::reference) DialogWaiting::reference->Show();
    auto* gm = GameManager::reference;
    gm->FacebookID = "AD" + FixedGuestNumber;
    gm->FacebookName = "Guest" + FixedGuestNumber;
    if (TcpWeb::reference) TcpWeb::reference->Connect(gm->FacebookID, gm->FacebookName);
}

void DialogLogoGame::OnClickLoginFacebook() {
    auto* gm = GameManager::reference;
    if (gm->IsLoginState == 0) {
        gm->IsLoginState = 1;
        Engine::Sequences().Start(Panel, "ButtonLoginFacebookEvent").Wait(0.25).Do([] {
            if (DialogWaiting::reference) DialogWaiting::reference->Show();
            if (GameFacebook::reference) GameFacebook::reference->Connect();
        });
    }
    if (GameSound::reference) GameSound::reference->PlaySoundButton();
}

void DialogLogoGame::OnClickLoginApple() {
    auto* apple = Platform::Services::Get().AppleSignIn.get();
    if (!apple) return;
    apple->SignIn([this](const Platform::AppleSignInResult& r) {
        if (!r.Error.empty() || !r.Ok) {
            Platform::Log::Write("Errors occurred: " +
                                 (r.Error.empty() ? std::string("cancelled") : r.Error));
            return;
        }
        if (GameFacebook::reference) {
            GameFacebook::reference->FacebookID = r.UserId;
            GameFacebook::reference->FacebookName = r.Name;
        }
        auto* gm = GameManager::reference;
        gm->FacebookID = r.UserId;
        gm->FacebookName = r.Name;
        if (IsShowing) LabelId->SetText("GameID : " + r.UserId);
        gm->IsLoginState = 1;
        if (TcpWeb::reference) TcpWeb::reference->Connect(r.UserId, r.Name);
    });
}

void DialogLogoGame::ShowServerOffline() {
    if (PanelOffline) PanelOffline->SetActive(true);
}
