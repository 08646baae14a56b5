/*
 * Sends the typed code only when connection object and input exist.
 */
#include "store/ButtonSMS.h"
#include "net/TcpWeb.h"

void ButtonSMS::OnClick() {
    if (TcpWeb::reference && InputSMS) TcpWeb::reference->SendSMS(InputSMS->Text());
}
