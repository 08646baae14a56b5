/*
 * Passes the tap straight to the game link; no screen changes here.
 */
#include "lobby/ButtonDisconnect.h"
#include "net/TcpWeb.h"

void ButtonDisconnect::OnClick() {
    GameLink().Disconnect();
}
