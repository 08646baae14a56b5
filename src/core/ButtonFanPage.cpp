/*
 * Passes PageURL to the device's browser call unless it is empty.
 */
#include "core/ButtonFanPage.h"
#include "platform/Device.h"
#include "platform/Services.h"

void ButtonFanPage::OnClick() {
    if (!PageURL.empty()) Platform::Services::Get().Device->OpenUrl(PageURL);
}
