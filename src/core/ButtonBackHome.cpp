#include "core/ButtonBackHome.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"

void ButtonBackHome::OnClick() {
    GameManager::HideLobbyPanels();
    if (TcpWeb::reference) TcpWeb::reference->SendQuitGame();
    Engine::Sequences().Start(GetNode(), "OnQuitGame").Wait(1).Do([] {
        if (auto* link = TcpWeb::reference) link->CloseLink();
        if (GameFacebook::reference) GameFacebook::reference->Disconnect();
        if (DialogTopBar::reference) DialogTopBar::reference->Hide();
        if (DialogLogoGame::reference) DialogLogoGame::reference->Show();
    });
}
