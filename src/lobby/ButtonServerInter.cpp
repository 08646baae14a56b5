/*
 * Sends the player to one of two store addresses held in Settings; a ButtonType other than 0 or 1
 * does nothing.
 */
#include "lobby/ButtonServerInter.h"
#include "platform/Services.h"
#include "platform/Settings.h"

void ButtonServerInter::OnClick() {
    const auto& s = Platform::Settings::reference();
    if (ButtonType == 0)
        Platform::Services::Get().Device->OpenUrl(s.SiblingStoreURL0);
    else if (ButtonType == 1)
        Platform::Services::Get().Device->OpenUrl(s.SiblingStoreURL1);
}
