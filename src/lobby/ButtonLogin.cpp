/*
 * Shows the waiting dialog, copies the set identity into GameFacebook and connects with the same
 * pair, so both use one identity.
 */
#include "lobby/ButtonLogin.h"
#include "core/DialogWaiting.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"

void ButtonLogin::OnClick() {
    if (DialogWaiting::reference) DialogWaiting::reference->Show();
    if (GameFacebook::reference) {
        GameFacebook::reference->FacebookID = id;
        GameFacebook::reference->FacebookName = namefb;
    }
    if (TcpWeb::reference) TcpWeb::reference->Connect(id, namefb);
}
