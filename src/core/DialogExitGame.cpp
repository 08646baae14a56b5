/*
 * Builds a yes/no question and carries out the answer. Both yes handlers lead to StartExitEvent,
 * which asks the game manager to end the session and quit. OnClickNo hides the dialog at once,
 * while ButtonExitGameNo waits a second first.
 */
#include "core/DialogExitGame.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "platform/Services.h"
#include "core/GameSound.h"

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
    // Without a game manager this does nothing and the dialog stays open.
    if (GameManager::reference) TheGame().EndSession({.Name = "ExitEvent", .Delay = 1, .Quit = true});
}

void DialogExitGame::OnClickYes() {
    Sound().PlaySoundButton();
    StartExitEvent();
}

void DialogExitGame::OnClickNo() {
    Sound().PlaySoundButton();
    Hide();
}

void DialogExitGame::OnClickExit() {
    // Leaves it to the game manager to decide what happens next.
    TheGame().BackKey();
}

void DialogExitGame::ButtonExitGameYes() {
    StartExitEvent();
}

void DialogExitGame::ButtonExitGameNo() {
    Engine::Sequences().Start(Panel, "ButtonExitGameNo").Wait(1).Do([this] { Hide(); });
}
