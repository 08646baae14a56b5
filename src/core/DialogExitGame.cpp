#include "core/DialogExitGame.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "platform/Services.h"
#include "seat/GameSound.h"

DialogExitGame* DialogExitGame::reference = nullptr;

void DialogExitGame::Build() {
    Ui::Shade(Panel);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("ExitTitle"), {600, 320});
    Ui::Text(box, "LabelQuestion", Ui::Tr("ExitQuestion"), {0, 20}, {540, 80}, 28);
    Ui::Button(Panel, "ButtonExitGameYes", "button/red", Ui::Tr("Yes"), {-130, -90}, {220, 76},
               [this] { ButtonExitGameYes(); });
    Ui::Button(Panel, "ButtonExitGameNo", "button/green", Ui::Tr("No"), {130, -90}, {220, 76},
               [this] { ButtonExitGameNo(); });
}

void DialogExitGame::StartExitEvent() {
    Engine::Sequences().Start(Panel, "ExitEvent").Wait(1).Do([] {
        if (auto* link = TcpWeb::reference; link && link->IsConnect) link->CloseLink();
        if (GameFacebook::reference) GameFacebook::reference->Disconnect();
        Platform::Services::Get().Device->Quit();
    });
}

void DialogExitGame::OnClickYes() {
    if (GameSound::reference) GameSound::reference->PlaySoundButton();
    StartExitEvent();
}

void DialogExitGame::OnClickNo() {
    if (GameSound::reference) GameSound::reference->PlaySoundButton();
    Hide();
}

void DialogExitGame::OnClickExit() {
    if (GameManager::reference) GameManager::reference->BackKey();
}

void DialogExitGame::ButtonExitGameYes() {
    StartExitEvent();
}

void DialogExitGame::ButtonExitGameNo() {
    Engine::Sequences().Start(Panel, "ButtonExitGameNo").Wait(1).Do([this] { Hide(); });
}
