#include "core/GameManager.h"
#include "core/DialogExitGame.h"
#include "core/DialogDocument.h"
#include "engine/Input.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "envelope/DialogAngPoa.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "net/WebService.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "seat/DialogProfile.h"
#include "store/DialogShop.h"

#include <nlohmann/json.hpp>

GameManager* GameManager::reference = nullptr;

GameManager::GameManager() {
    reference = this;
    RunWhenInactive = true;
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
    Engine::Inspect::RemoveState("GameManager");
    if (reference == this) reference = nullptr;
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
    auto& device = *Platform::Services::Get().Device;
    device.SetRunInBackground(true);
    device.SetSleepAllowed(false);
    device.SetLandscape();
    device.SetMultiTouch(false);
    ShareFBTimer = static_cast<float>(Engine::Now());
    if (DialogLogoGame::reference) DialogLogoGame::reference->Show();
}

void GameManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) BackKey();
}

void GameManager::HideLobbyPanels() {
    if (DialogRoom::reference && DialogRoom::reference->IsShowing) DialogRoom::reference->Hide();
    if (DialogShop::reference && DialogShop::reference->IsShowing) DialogShop::reference->Hide();
    if (DialogProfile::reference && DialogProfile::reference->IsShowing) DialogProfile::reference->Hide();
    if (DialogDocument::reference && DialogDocument::reference->IsShowing) DialogDocument::reference->Hide();
    if (DialogRanking::reference && DialogRanking::reference->IsShowing) DialogRanking::reference->Hide();
    if (DialogAngPoa::reference && DialogAngPoa::reference->IsShowing) DialogAngPoa::reference->Hide();
}

void GameManager::BackKey() {
    if (DialogLogoGame::reference && DialogLogoGame::reference->IsShowing) {
        if (DialogExitGame::reference) DialogExitGame::reference->Show();
        return;
    }
    if (!DialogTopBar::reference || !DialogTopBar::reference->IsShowing) return;
    HideLobbyPanels();
    QuitGame();
}

void GameManager::QuitGame() {
    if (TcpWeb::reference) TcpWeb::reference->SendQuitGame();
    StartOnQuitGame();
}

void GameManager::StartOnQuitGame() {
    Engine::Sequences().Start(GetNode(), "OnQuitGame").Wait(1).Do([] {
        if (WebService::reference) WebService::reference->Disconnect();
        if (auto* link = TcpWeb::reference) link->CloseLink();
        if (GameFacebook::reference) GameFacebook::reference->Disconnect();
        if (DialogTopBar::reference) DialogTopBar::reference->Hide();
        if (DialogLogoGame::reference) DialogLogoGame::reference->Show();
    });
}

void GameManager::OnLogOut() {
    if (!DialogTopBar::reference || !DialogTopBar::reference->IsShowing) return;
    HideLobbyPanels();
    QuitGame();
}

void GameManager::OnApplicationQuit() {
    if (!TcpWeb::reference || !TcpWeb::reference->IsConnect) return;
    TcpWeb::reference->SendQuitGame();
    StartOnQuitGame();
}

void GameManager::ShareFB() {
    // Reads the finished frame into an image the size of the screen, then lets
    // it go; nothing is posted anywhere.
    Engine::Sequences().Start(GetNode(), "PostFBScreenshot").WaitFrame().Do([] {
        auto shot = Platform::Services::Get().Device->CaptureScreen();
        if (shot)
            Platform::Log::Write("PostFBScreenshot " + std::to_string(shot->Width) + "x" +
                                 std::to_string(shot->Height));
    });
}
