#include "social/PanelTicker.h"
#include "core/GameManager.h"

PanelTicker* PanelTicker::reference = nullptr;

PanelTicker::PanelTicker() {
    reference = this;
    RunWhenInactive = true;
    if (auto* gm = GameManager::reference)
        mBackTaker = gm->AddBackTaker([this] {
            if (!IsShowing) return false;
            Hide();
            return true;
        });
}

PanelTicker::~PanelTicker() {
    if (auto* gm = GameManager::reference; gm && mBackTaker) gm->RemoveBackTaker(mBackTaker);
    if (reference == this) reference = nullptr;
}

void PanelTicker::Show() {
    if (Panel) Panel->SetActive(true);
    IsShowing = true;
}

void PanelTicker::Hide() {
    IsShowing = false;
    if (Panel) Panel->SetActive(false);
}
