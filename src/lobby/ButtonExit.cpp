/*
 * Disconnects the game link first, because Quit ends the application.
 */
#include "lobby/ButtonExit.h"
#include "net/TcpWeb.h"
#include "platform/Device.h"
#include "platform/Services.h"

void ButtonExit::OnClick() {
    GameLink().Disconnect();
    Platform::Services::Get().Device->Quit();
}
