/*
 * Signs the player in through Facebook and hands the profile's id and name to the game connection.
 * Connect drops any earlier login, then Login asks for the sign-in at once or initializes the
 * service first and asks from OnInitComplete. From there callbacks carry the flow: OnLogin,
 * GetProfile, then OnGetProfile, which fills this object and GameManager before it connects. A
 * refused login or an unusable profile ends in SignInAbandoned, which frees the sign-in screen
 * again.
 */
#include "lobby/GameFacebook.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "core/Overlays.h"
#include "engine/Scene.h"
#include "lobby/DialogLogoGame.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <nlohmann/json.hpp>

GameFacebook* GameFacebook::reference = nullptr;

namespace {

// Fetched anew for each use and may be null, so callers test the result.
Platform::IFacebook* Service() {
    return Platform::Services::Get().Facebook.get();
}

// A profile value as text; numbers are written out as the Graph API would.
std::string TextOf(const nlohmann::json& value) {
    // Text passes through and an integer such as 12345 becomes "12345". Other kinds, including
    // null and fractions, give an empty string, which for the id counts as missing.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    return {};
}

} // namespace

void GameFacebook::SetWaitingText(const std::string& text) {
    if (auto* label = Waiting().LabelText) label->SetText(text);
}

void GameFacebook::Connect() {
    Platform::Log::Write("Facebook : Init");
    Disconnect();
    Reset();
    Login();
}

void GameFacebook::RequestLogIn() {
    // Login and OnInitComplete have both tested the service before they call this.
    Service()->LogIn({"public_profile"}, [this](const Platform::FacebookLoginResult& r) { OnLogin(r); });
    // A dialog the service draws in the game window closes with Escape as a cancel.
    if (Engine::Scene::reference)
        if (auto* dialog = Engine::TheScene().Root()->Child("FacebookLoginDialog"))
            Overlays::Add(dialog, [] {
                if (auto* fb = Service()) fb->CancelLogIn();
            });
}

void GameFacebook::SignInAbandoned() {
    // The sign-in screen takes the provider buttons again.
    if (auto* gm = GameManager::reference) gm->IsLoginState = 0;
    Waiting().Hide();
}

void GameFacebook::Login() {
    auto* fb = Service();
    if (!fb) return;
    if (fb->IsInitialized()) {
        RequestLogIn();
        return;
    }
    Platform::Log::Write("Facebook : not IsInitialized");
    SetWaitingText("Facebook : not IsInitialized");
    // Registered before Init, so the callback is in place while the service starts up.
    fb->SetGameVisibilityCallback([this](bool shown) { OnHideUnity(shown); });
    fb->Init([this] { OnInitComplete(); });
}

void GameFacebook::OnInitComplete() {
    auto* fb = Service();
    if (!fb || !fb->IsInitialized()) return;
    Platform::Log::Write("Facebook : IsInitialized");
    SetWaitingText("Facebook : IsInitialized");
    RequestLogIn();
}

void GameFacebook::OnHideUnity(bool isGameShown) {
    // A time scale of 0 stops the scene clock while the game is covered, and 1 lets it run at
    // normal speed again.
    if (Engine::Scene::reference) Engine::Scene::Get().GetClock().TimeScale = isGameShown ? 1.f : 0.f;
}

void GameFacebook::OnLogin(const Platform::FacebookLoginResult&) {
    auto* fb = Service();
    // The login result itself is not read; the service's own state decides, so a cancel and a
    // failure take the same way out.
    if (!fb || !fb->IsLoggedIn()) {
        SignInAbandoned();
        return;
    }
    SetWaitingText("Facebook : LoggedIn");
    GetProfile();
}

void GameFacebook::GetProfile() {
    auto* fb = Service();
    if (!fb || !fb->IsLoggedIn()) return;
    Platform::Log::Write("Facebook : GetProfile");
    fb->GraphGet("/me", [this](const Platform::FacebookGraphResult& r) { OnGetProfile(r); });
    // Set as soon as the profile is requested, without waiting for the id and name.
    IsAuntificated = true;
}

void GameFacebook::OnGetProfile(const Platform::FacebookGraphResult& result) {
    if (!result.Ok || !result.Error.empty()) {
        SignInAbandoned();
        return;
    }
    // With exceptions switched off by the last argument, a malformed body gives a discarded value,
    // which the next test catches.
    auto json = nlohmann::json::parse(result.Body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Platform::Log::Write("Facebook : profile is not readable");
        SignInAbandoned();
        return;
    }
    const std::string id = json.contains("id") ? TextOf(json["id"]) : std::string();
    const std::string name = json.contains("name") ? TextOf(json["name"]) : std::string();
    // Without an id there is nobody to sign in.
    if (id.empty()) {
        Platform::Log::Write("Facebook : profile without id");
        SignInAbandoned();
        return;
    }
    FacebookID = id;
    FacebookName = name;
    auto* gm = GameManager::reference;
    gm->FacebookID = id;
    gm->FacebookName = name;
    Platform::Log::Write("Facebook : " + Platform::Log::ServerText(id) + " " +
                         Platform::Log::ServerText(name));
    if (auto* logo = DialogLogoGame::reference; logo && logo->IsShowing && logo->LabelId)
        logo->LabelId->SetText("GameID : " + id);
    // The state changes only after the id has passed its checks and been stored, and before the
    // connection is started with it.
    gm->IsLoginState = 1;
    GameLink().Connect(id, name);
    Platform::Services::Get().Device->SetLandscape();
}

void GameFacebook::Disconnect() {
    auto* fb = Service();
    // Without a live login nothing is touched, so IsLoginState and IsAuntificated keep their
    // values.
    if (fb && fb->IsLoggedIn()) {
        fb->LogOut();
        TheGame().IsLoginState = 0;
        IsAuntificated = false;
    }
}

void GameFacebook::GetScore() {
    if (auto* fb = Service())
        fb->GraphGet("/me/scores", [](const Platform::FacebookGraphResult& r) {
            Platform::Log::Write("Get Score Completed : " +
                                 Platform::Log::ServerText(r.Ok ? r.Body : r.Error));
        });
}

void GameFacebook::PostScore(int64_t money) {
    // The platform service reads only; the score is reported in the log.
    Platform::Log::Write("Post Score Completed : score=" + std::to_string(money));
}

void GameFacebook::PostCallBack(const Platform::FacebookGraphResult& result) {
    if (!result.Error.empty()) Platform::Log::Warn(result.Error);
}
