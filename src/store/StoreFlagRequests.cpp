/*
 * Builds the store's web-service commands as text, a command name and then its fields, each closed
 * by "#", and hands them to the link.
 */
#include "store/StoreFlagRequests.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "webservice/WebService.h"

#include <string>

void StoreFlagRequests::GetGooglePlay() {
    mLink.SendStringTCP("GOOGLEPLAYENABLE#");
}

void StoreFlagRequests::GetAppStore() {
    mLink.SendStringTCP("APPSTORE#");
}

void StoreFlagRequests::SendGooglePlayCanBuy(int32_t packType) {
    const auto* gm = GameManager::reference;
    // Without a GameManager the id goes out as an empty text, so the pack type keeps its place as
    // the second field.
    mLink.SendStringTCP("GOOGLEPLAYCANBUY#" + TcpWeb::FieldText(gm ? gm->FacebookID : "") + "#" +
                        std::to_string(packType) + "#");
}

void StoreFlagRequests::SendGooglePlayPurchaseOk(const std::string& productId,
                                                 const std::string& canonicalId) {
    const auto* gm = GameManager::reference;
    // The date and time are read while the request is built, not supplied by the caller.
    mLink.SendStringTCP("GOOGLEPLAYPURCHASEOK#" + TcpWeb::FieldText(gm ? gm->FacebookID : "") + "#" +
                        TcpWeb::FieldText(productId) + "#" + TcpWeb::FieldText(canonicalId) + "#" +
                        WebService::LocalDateTime() + "#");
}
