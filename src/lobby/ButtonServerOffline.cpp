/*
 * Dismisses the notice first, so it closes even when no fan page address is set.
 */
#include "lobby/ButtonServerOffline.h"
#include "platform/Services.h"
#include "platform/Settings.h"

void ButtonServerOffline::OnClick() {
    if (Panel) Panel->SetActive(false);
    const auto& url = Platform::Settings::reference().FanPageURL;
    if (!url.empty()) Platform::Services::Get().Device->OpenUrl(url);
}
