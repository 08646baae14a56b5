/*
 * Connects as a guest whose id and name come from Number: "7" gives "AD7" and "Guest7", both kept
 * in GameManager.
 */
#include "lobby/ButtonLoginGuest.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"

void ButtonLoginGuest::OnClick() {
    if (DialogWaiting::reference) DialogWaiting::reference->Show();
    auto* gm = GameManager::reference;
    gm->FacebookID = "AD" + Number;
    gm->FacebookName = "Guest" + Number;
    if (TcpWeb::reference) TcpWeb::reference->Connect(gm->FacebookID, gm->FacebookName);
}
