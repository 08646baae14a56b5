/*
 * Passes the button's GameType to the chooser, if one exists.
 */
#include "table/ButtonSendGameType.h"
#include "table/PanelGameTypeSelect.h"

void ButtonSendGameType::OnClick() {
    if (PanelGameTypeSelect::reference) PanelGameTypeSelect::reference->Choose(GameType);
}
