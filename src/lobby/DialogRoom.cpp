#include "lobby/DialogRoom.h"
#include "core/Ui.h"

DialogRoom* DialogRoom::reference = nullptr;

void DialogRoom::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Rooms"), {1000, 560});
    (void)box;
}

#include "seat/GameSound.h"

void DialogRoom::PlayShowCue() {
    if (GameSound::reference) GameSound::reference->PlaySoundButton();
}
