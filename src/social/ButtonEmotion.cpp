#include "social/ButtonEmotion.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "social/PanelEmotion.h"
#include "social/PanelTicker.h"

void ButtonEmotion::OnClick() {
    if (TheGame().MyPlayerID == -1) return;
    Sound().PlaySoundButton();
    // The two palettes share their place over the table.
    if (PanelTicker::reference) PanelTicker::reference->Hide();
    if (PanelEmotion::reference) PanelEmotion::reference->Show();
}
