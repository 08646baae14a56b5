#include "store/StoreHandlers.h"
#include "core/GameManager.h"
#include "net/Fields.h"
#include "net/TcpWeb.h"
#include "store/DialogShop.h"

#include <string>

// The game server's store notices.

void StoreHandlers::HandleSMS(const std::string& msg) {
    Net::Fields f(msg);
    (void)f.View(1);
}

void StoreHandlers::HandleBuyAppStore(const std::string& msg) {
    Net::Fields f(msg);
    (void)f.Int(1);
}

void StoreHandlers::HandleStoreOK(const std::string&) {
    // A purchase made in the shop: the player signs in again to see the chips.
    if (!DialogShop::reference || !DialogShop::reference->IsShowing) return;
    TheGame().EndSession({.Name = "StoreOK"});
}
