/*
 * Flips the setting through a static call, so it needs no dialog pointer.
 */
#include "lobby/ButtonHideRealName.h"
#include "lobby/DialogProfile.h"
#include "core/GameSound.h"

void ButtonHideRealName::OnChangeToggle() {
    DialogProfile::FlipHideRealName();
    Sound().PlaySoundPopup();
}
