#include "core/Screen.h"
#include "core/GameManager.h"
#include "seat/GameSound.h"

void Screen::Show() {
    if (Panel) Panel->SetActive(true);
    IsShowing = true;
}

void Screen::ShowCompleted() {
    IsShowing = true;
}

void Screen::Hide() {
    HideCompleted();
}

void Screen::HideCompleted() {
    if (Panel) Panel->SetActive(false);
    IsShowing = false;
}

void LobbyPanel::PlayShowCue() {
    if (GameSound::reference) GameSound::reference->PlaySoundPopup();
}

void LobbyPanel::Show() {
    if (Panel) Panel->SetActive(true);
    PlayShowCue();
    if (GameManager::reference) GameManager::reference->IsDialogMoving = true;
    ShowCompleted();
}

void LobbyPanel::ShowCompleted() {
    IsShowing = true;
    if (GameManager::reference) GameManager::reference->IsDialogMoving = false;
    OnOpened();
}

void LobbyPanel::Hide() {
    HideCompleted();
    if (GameSound::reference) GameSound::reference->PlaySoundPopup();
}

void LobbyPanel::HideCompleted() {
    RemoveRows();
    if (Panel) Panel->SetActive(false);
    IsShowing = false;
}
