/*
 * Shows one caption at a time for the announced game type or the last-card notice. ShowType only
 * swaps captions and leaves opening the panel and calling AutoHide to its caller, whereas
 * ShowLastCardNotice does all three.
 */
#include "table/PanelGameTypeResult.h"
#include "engine/Scene.h"

PanelGameTypeResult* PanelGameTypeResult::reference = nullptr;

PanelGameTypeResult::PanelGameTypeResult() {
    reference = this;
    RunWhenInactive = true;
}

PanelGameTypeResult::~PanelGameTypeResult() {
    // A newer instance may have taken over the pointer, which must then stay.
    if (reference == this) reference = nullptr;
}

void PanelGameTypeResult::HideCaptions() {
    for (auto* l : LabelType)
        if (l) l->SetActive(false);
}

void PanelGameTypeResult::ShowType(int32_t gametype) {
    HideCaptions();
    // Slot 0 is refused because it holds the last-card notice; for 0 or 6 every caption stays
    // hidden.
    if (gametype >= 1 && gametype <= 5 && LabelType[static_cast<size_t>(gametype)])
        LabelType[static_cast<size_t>(gametype)]->SetActive(true);
}

void PanelGameTypeResult::AutoHide() {
    Engine::Sequences().Restart(GetNode(), "AutoHide").Wait(2).Do([this] {
        HideCaptions();
        if (Panel) Panel->SetActive(false);
    });
}

void PanelGameTypeResult::ShowLastCardNotice() {
    GetNode()->SetActive(true);
    if (Panel) Panel->SetActive(true);
    HideCaptions();
    if (LabelType[0]) LabelType[0]->SetActive(true);
    AutoHide();
}
