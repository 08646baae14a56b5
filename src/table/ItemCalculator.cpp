/*
 * Switches the raise pad between chips and keypad. Each tab handler sets both faces and both tab
 * markers, so the result does not depend on what was shown before.
 */
#include "table/ItemCalculator.h"
#include "core/GameSound.h"
#include "core/Ui.h"

namespace {

void Popup() {
    Sound().PlaySoundPopup();
}

} // namespace

void ItemCalculator::OnClickNumberPanel() {
    Popup();
    Ui::SetShown(ChipPanel, false);
    Ui::SetShown(NumberPanel, true);
    Ui::SetShown(ChipPanelSelected, false);
    Ui::SetShown(NumberPanelSelected, true);
}

void ItemCalculator::OnClickChipPanel() {
    Popup();
    Ui::SetShown(NumberPanel, false);
    Ui::SetShown(ChipPanel, true);
    Ui::SetShown(NumberPanelSelected, false);
    Ui::SetShown(ChipPanelSelected, true);
}

void ItemCalculator::Hide() {
    Popup();
    Ui::SetShown(Panel, false);
}
