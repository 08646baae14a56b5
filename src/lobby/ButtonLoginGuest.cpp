/*
 * Stores the guest identity in GameManager, then connects with it: the default Number gives
 * "AD100000001" and "Guest100000001".
 */
#include "lobby/ButtonLoginGuest.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"

void ButtonLoginGuest::OnClick() {
    Waiting().Show();
    auto* gm = GameManager::reference;
    gm->FacebookID = "AD" + Number;
    gm->FacebookName = "Guest" + Number;
    GameLink().Connect(gm->FacebookID, gm->FacebookName);
}
