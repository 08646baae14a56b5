/*
 * Hands the field's current text, even when empty, to StoreRequests.
 */
#include "store/ButtonSMS.h"
#include "net/TcpWeb.h"
#include "store/StoreRequests.h"

void ButtonSMS::OnClick() {
    if (InputSMS) StoreRequests(GameLink()).SendSMS(InputSMS->Text());
}
