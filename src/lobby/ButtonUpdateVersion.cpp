/*
 * Clears the notice and the waiting indicator even when there is no GameManager; the session's
 * end, with the store page picked by IsInter, needs one.
 */
#include "lobby/ButtonUpdateVersion.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"

void ButtonUpdateVersion::OnClick() {
    if (Panel) Panel->SetActive(false);
    Waiting().Hide();
    auto* gm = GameManager::reference;
    if (!gm) return;
    gm->EndSession({.Name = "UpdateVersion",
                    .OpenUrl = gm->IsInter ? "market://details?id=com.brindle.harlowpinewide"
                                           : "market://details?id=com.brindle.harlowpine",
                    .Quit = true});
}
