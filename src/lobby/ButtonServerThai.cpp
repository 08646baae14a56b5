/*
 * Opens a fixed store page through the Android market scheme.
 */
#include "lobby/ButtonServerThai.h"
#include "platform/Services.h"

void ButtonServerThai::OnClick() {
    Platform::Services::Get().Device->OpenUrl("market://details?id=com.brindle.harlowpine");
}
