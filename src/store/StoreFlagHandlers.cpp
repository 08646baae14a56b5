#include "store/StoreFlagHandlers.h"
#include "core/GameManager.h"
#include "net/Fields.h"
#include "platform/Log.h"
#include "store/DialogShop.h"
#include "store/IAPManager.h"
#include "webservice/WebService.h"

#include <string>

// The web service's store replies: the store and carrier flags, the pack
// check and the purchase confirmation.

namespace {

const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}

} // namespace

void StoreFlagHandlers::HandleGooglePlay(const std::string& msg) {
    Net::Fields f(msg);
    auto& gm = TheGame();
    gm.GooglePlayEnable = f.Int(1);
    gm.Easy2PayReady = f.View(2) == "1";
    gm.Easy2PayAIS = f.View(3) == "1";
    gm.Easy2PayTRUE = f.View(4) == "1";
    gm.Easy2PayDTAC = f.View(5) == "1";
    Platform::Log::Write("GooglePlayEnable : " + std::to_string(gm.GooglePlayEnable));
    Platform::Log::Write(std::string("GameManager.reference.Easy2PayReady : ") + TrueFalse(gm.Easy2PayReady));
    Platform::Log::Write(std::string("GameManager.reference.Easy2PayAIS : ") + TrueFalse(gm.Easy2PayAIS));
    Platform::Log::Write(std::string("GameManager.reference.Easy2PayTRUE : ") + TrueFalse(gm.Easy2PayTRUE));
    Platform::Log::Write(std::string("GameManager.reference.Easy2PayDTAC : ") + TrueFalse(gm.Easy2PayDTAC));
}

void StoreFlagHandlers::HandleAppStore(const std::string& msg) {
    Net::Fields f(msg);
    TheGame().AppStoreEnable = f.Int(1);
}

void StoreFlagHandlers::HandleGooglePlayCanBuy(const std::string& msg) {
    Net::Fields f(msg);
    if (f.Int(1) != 1) return;
    const int32_t pack = f.Int(2);
    const char* sku = pack == 30    ? DialogShop::CHIP30BAHT
                      : pack == 50  ? DialogShop::CHIP50BAHT
                      : pack == 100 ? DialogShop::CHIP100BAHT
                                    : nullptr;
    if (sku && DialogShop::reference) DialogShop::reference->Purchase(sku);
}

void StoreFlagHandlers::HandleGooglePlayBuy(const std::string& msg) {
    Net::Fields f(msg);
    // The answer to the oldest confirmation not answered yet, whatever it says:
    // the service has decided on that purchase.
    const bool credited = f.Int(1) == 1;
    if (IAPManager::reference) IAPManager::reference->OnConfirmationAnswered(credited);
    if (!credited) return;
    auto* shop = DialogShop::reference;
    // A purchase made in the shop ends the session; the notice telling the
    // player why shows over the sign-in screen for its 3 s.
    if (shop && shop->IsShowing) TheGame().EndSession({.Name = "GooglePlayBuy"});
    if (shop) shop->ShowRestartNotice();
}
