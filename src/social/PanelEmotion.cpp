#include "social/PanelEmotion.h"
#include "core/GameManager.h"

PanelEmotion* PanelEmotion::reference = nullptr;

PanelEmotion::PanelEmotion() {
    reference = this;
    RunWhenInactive = true;
    if (auto* gm = GameManager::reference)
        mBackTaker = gm->AddBackTaker([this] {
            if (!IsShowing) return false;
            Hide();
            return true;
        });
}

PanelEmotion::~PanelEmotion() {
    if (auto* gm = GameManager::reference; gm && mBackTaker) gm->RemoveBackTaker(mBackTaker);
    if (reference == this) reference = nullptr;
}

void PanelEmotion::Show() {
    if (Panel) Panel->SetActive(true);
    IsShowing = true;
}

void PanelEmotion::Hide() {
    IsShowing = false;
    if (Panel) Panel->SetActive(false);
}
