#include "social/ButtonTicker2.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "social/PanelEmotion.h"
#include "social/PanelTicker.h"

void ButtonTicker2::OnClick() {
    if (TheGame().MyPlayerID == -1) return;
    Sound().PlaySoundButton();
    // The two palettes share their place over the table.
    if (PanelEmotion::reference) PanelEmotion::reference->Hide();
    if (PanelTicker::reference) PanelTicker::reference->Show();
}
