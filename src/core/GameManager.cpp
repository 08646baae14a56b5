#include "core/GameManager.h"
#include "core/Overlays.h"
#include "engine/Input.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

GameManager* GameManager::reference = nullptr;

GameManager::GameManager() {
    reference = this;
    RunWhenInactive = true;
    // The callback captures this and reads the fields whenever the state is asked for, so the
    // destructor has to remove it before the object goes.
    Engine::Inspect::AddState("GameManager", [this] {
        return nlohmann::json{{"FacebookID", FacebookID},
                              {"FacebookName", FacebookName},
                              {"ID", ID},
                              {"Level", Level},
                              {"Money", Money},
                              {"MoneyMax", MoneyMax},
                              {"RoomClass", RoomClass},
                              {"RoomID", RoomID},
                              {"ServerID", ServerID},
                              {"MyPlayerID", MyPlayerID},
                              {"GameType", GameType},
                              {"IsLoginState", IsLoginState},
                              {"RequestExitRoom", RequestExitRoom},
                              {"WaitForRotate", WaitForRotate},
                              {"IsDialogMoving", IsDialogMoving},
                              {"LogDebug", LogDebug},
                              {"LogDeck", LogDeck}};
    });
}

GameManager::~GameManager() {
    if (mIdle) return;
    Engine::Inspect::RemoveState("GameManager");
    if (reference == this) reference = nullptr;
}

GameManager& TheGame() {
    if (GameManager::reference) return *GameManager::reference;
    static GameManager idle{GameManager::IdleTag{}};
    return idle;
}

void GameManager::LoadSettings() {
    const auto& s = Platform::Settings::reference();
    GameVersion = s.GameVersion;
    GameVersionForLabel = s.GameVersionForLabel;
    IsGameServerTest = s.IsGameServerTest;
    IsWebServerTest = s.IsWebServerTest;
    IpGameServer = s.IpGameServer;
    IpGameServerTest = s.IpGameServerTest;
    IpWebServer = s.IpWebServer;
    IpWebServerTest = s.IpWebServerTest;
    IsEditor = s.IsEditor;
    IsGM = s.IsGM;
    IsPictureFromURL = s.IsPictureFromURL;
    IsInter = s.IsInter;
    AppStoreType = s.AppStoreType;
}

void GameManager::Start() {
    // Needs the platform services installed, as they are used here without a check.
    auto& device = *Platform::Services::Get().Device;
    device.SetRunInBackground(true);
    device.SetSleepAllowed(false);
    device.SetLandscape();
    device.SetMultiTouch(false);
    ShareFBTimer = static_cast<float>(Engine::Now());
    Screens::Show(ScreenId::SignIn);
}

void GameManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) EscapeKey();
}

void GameManager::EscapeKey() {
    if (mIdle) return;
    // A panel that takes the key first (a chat panel over the table), then the
    // topmost dialog, pad or notice, and only then the Back key.
    const auto takers = mBackTakers; // a taker may remove itself
    for (const auto& [id, take] : takers)
        if (take && take()) return;
    if (Overlays::CloseTopmost()) return;
    BackKey();
}

// Takers are asked in the order they were added. The returned id is what RemoveBackTaker needs;
// ids count up from 1 and are not reused, so an old id cannot remove a newer taker.
int GameManager::AddBackTaker(std::function<bool()> take) {
    const int id = mNextBackTaker++;
    mBackTakers.emplace_back(id, std::move(take));
    return id;
}

void GameManager::RemoveBackTaker(int id) {
    std::erase_if(mBackTakers, [id](const auto& t) { return t.first == id; });
}

void GameManager::HideLobbyPanels() {
    for (ScreenId id : {ScreenId::RoomList, ScreenId::Shop, ScreenId::Profile, ScreenId::Document,
                        ScreenId::Ranking, ScreenId::AngPoa})
        Screens::HideIfShowing(id);
}

void GameManager::BackKey() {
    if (mIdle) return;
    // A second press while the log-out waits would only start a second one.
    if (mSessionEnding) return;
    // On the sign-in screen there is no session to end, so Back brings up the exit screen.
    // Elsewhere it acts only while the top bar is showing.
    if (Screens::Showing(ScreenId::SignIn)) {
        Screens::Show(ScreenId::ExitGame);
        return;
    }
    if (!Screens::Showing(ScreenId::TopBar)) return;
    HideLobbyPanels();
    QuitGame();
}

// Despite the name, the application keeps running: Quit stays false, so the player returns to the
// sign-in screen. The goodbye goes out at once, and the links close and the sign-out runs one
// second later.
void GameManager::QuitGame() {
    EndSession({.Name = "OnQuitGame", .SayGoodbye = true, .Delay = 1});
}

void GameManager::OnLogOut() {
    if (mIdle) return;
    if (!Screens::Showing(ScreenId::TopBar)) return;
    HideLobbyPanels();
    QuitGame();
}

void GameManager::OnApplicationQuit() {
    // With no open game link there is nobody to say goodbye to, and an unset callback counts as
    // closed.
    if (!Links.GameLinkOpen || !Links.GameLinkOpen()) return;
    QuitGame();
}

void GameManager::EndSession(const SessionEnd& how) {
    if (mIdle) return;
    if (!how.Quit) HideLobbyPanels();
    if (how.SayGoodbye && Links.SayGoodbye) Links.SayGoodbye();
    // With no delay the end runs inside this call and mSessionEnding is never raised.
    if (how.Delay <= 0) {
        FinishSession(how);
        return;
    }
    // The lobby stays on screen for the delay; nothing in it may start
    // anything new (a panel, a room list, a join) that would outlive the session.
    mSessionEnding = true;
    // The description is captured by value because the caller's SessionEnd may be gone when the
    // delay is over.
    Engine::Sequences().Start(GetNode(), how.Name).Wait(how.Delay).Do([this, how] { FinishSession(how); });
}

// Links close before the screens do. With Quit set, the web service callback and the whole screen
// clean-up are skipped: the address, if any, opens at once and the application ends.
void GameManager::FinishSession(const SessionEnd& how) {
    mSessionEnding = false;
    auto& device = *Platform::Services::Get().Device;
    if (!how.Quit && Links.CloseWebService) Links.CloseWebService();
    if (how.CloseGameLink && Links.CloseGameLink) Links.CloseGameLink();
    if (how.SignOut && Links.SignOut) Links.SignOut();
    if (how.Quit) {
        if (!how.OpenUrl.empty()) device.OpenUrl(how.OpenUrl);
        device.Quit();
        return;
    }
    for (ScreenId id : {ScreenId::Table, ScreenId::Shop, ScreenId::Profile, ScreenId::Ranking,
                        ScreenId::TopBar, ScreenId::RoomList, ScreenId::Document, ScreenId::AngPoa})
        if (Screen* s = Screens::Get(id)) s->CloseForSessionEnd();
    // Whatever else was left open (a notice, a pad, a question) goes with the
    // session, a store's purchase sheet too.
    Overlays::CloseAll();
    if (Platform::Services::IsInstalled())
        if (auto* store = Platform::Services::Get().Store.get()) store->CloseForSessionEnd();
    Screens::HideIfShowing(ScreenId::Waiting);
    Screen* signIn = Screens::Get(ScreenId::SignIn);
    // Show is skipped if sign-in is already up, but a notice is still passed on, and only after
    // the screen is showing.
    if (signIn && !signIn->IsShowing) signIn->Show();
    if (signIn && how.Notice != SessionNotice::None) signIn->ShowSessionNotice(how.Notice);
    if (!how.OpenUrl.empty())
        Engine::Sequences().Start(GetNode(), how.Name + "Open").Wait(1).Do([url = how.OpenUrl] {
            // The address is copied into the callback, since the SessionEnd it came from need not
            // last the extra second.
            Platform::Services::Get().Device->OpenUrl(url);
        });
}

void GameManager::ShareFB() {
    if (mIdle) return;
    // Reads the finished frame into an image the size of the screen, then lets
    // it go; nothing is posted anywhere.
    Engine::Sequences().Start(GetNode(), "PostFBScreenshot").WaitFrame().Do([] {
        // Waits for the frame first so that the capture holds a finished picture; a failed capture
        // is simply not logged.
        auto shot = Platform::Services::Get().Device->CaptureScreen();
        if (shot)
            Platform::Log::Write("PostFBScreenshot " + std::to_string(shot->Width) + "x" +
                                 std::to_string(shot->Height));
    });
}
