/*
 * Passes the tap to TcpWeb, or does nothing without one.
 */
#include "lobby/ButtonDisconnect.h"
#include "net/TcpWeb.h"

void ButtonDisconnect::OnClick() {
    if (TcpWeb::reference) TcpWeb::reference->Disconnect();
}
