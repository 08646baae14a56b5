/*
 * Hides the sticker palette on a press, if one exists.
 */
#include "social/ButtonHideDgTicker.h"
#include "social/PanelTicker.h"

void ButtonHideDgTicker::OnClick() {
    if (PanelTicker::reference) PanelTicker::reference->Hide();
}
