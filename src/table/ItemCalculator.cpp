#include "table/ItemCalculator.h"
#include "core/GameSound.h"

namespace {

void SetShown(Engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

void Popup() {
    if (GameSound::reference) GameSound::reference->PlaySoundPopup();
}

} // namespace

void ItemCalculator::OnClickNumberPanel() {
    Popup();
    SetShown(ChipPanel, false);
    SetShown(NumberPanel, true);
    SetShown(ChipPanelSelected, false);
    SetShown(NumberPanelSelected, true);
}

void ItemCalculator::OnClickChipPanel() {
    Popup();
    SetShown(NumberPanel, false);
    SetShown(ChipPanel, true);
    SetShown(NumberPanelSelected, false);
    SetShown(ChipPanelSelected, true);
}

void ItemCalculator::Hide() {
    Popup();
    SetShown(Panel, false);
}
