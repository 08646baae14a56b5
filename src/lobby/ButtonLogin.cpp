/*
 * Raises the waiting indicator, copies the preset identity to GameFacebook if that exists, then
 * connects with it.
 */
#include "lobby/ButtonLogin.h"
#include "core/DialogWaiting.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"

void ButtonLogin::OnClick() {
    Waiting().Show();
    if (GameFacebook::reference) {
        GameFacebook::reference->FacebookID = id;
        GameFacebook::reference->FacebookName = namefb;
    }
    GameLink().Connect(id, namefb);
}
