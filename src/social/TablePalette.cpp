/*
 * Shows or hides a palette's panel and lets the Back key close it. The constructor registers a
 * taker that holds this, and the destructor takes it back so it can't outlive the palette.
 */
#include "social/TablePalette.h"
#include "core/GameManager.h"

TablePalette::TablePalette() {
    RunWhenInactive = true;
    if (auto* gm = GameManager::reference)
        mBackTaker = gm->AddBackTaker([this] {
            if (!IsShowing) return false;
            Hide();
            return true;
        });
}

TablePalette::~TablePalette() {
    if (auto* gm = GameManager::reference; gm && mBackTaker) gm->RemoveBackTaker(mBackTaker);
}

void TablePalette::Show() {
    if (Panel) Panel->SetActive(true);
    IsShowing = true;
}

void TablePalette::Hide() {
    IsShowing = false;
    if (Panel) Panel->SetActive(false);
}
