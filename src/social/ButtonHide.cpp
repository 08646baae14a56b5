/*
 * Hides the emotion palette on a press, if one exists.
 */
#include "social/ButtonHide.h"
#include "social/PanelEmotion.h"

void ButtonHide::OnClick() {
    if (PanelEmotion::reference) PanelEmotion::reference->Hide();
}
