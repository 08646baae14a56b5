#include "store/StoreRequests.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"

#include <string>

void StoreRequests::SendSMS(const std::string& msg) {
    // The typed text is one field: a "#" in it would end the field early.
    Net::Guard("SendSMS()", [&] { mLink.SendStringTCP("SMS#" + TcpWeb::FieldText(msg) + "#"); });
}

void StoreRequests::SendAppStore(int32_t type, const std::string& timebuy, const std::string& transaction,
                                 const std::string& count, int32_t isiphone) {
    Net::Guard("SendAppStore()", [&] {
        mLink.SendStringTCP("APPSTORE#" + std::to_string(type) + "#" + TcpWeb::FieldText(timebuy) + "#" +
                            TcpWeb::FieldText(transaction) + "#" + TcpWeb::FieldText(count) + "#" +
                            std::to_string(isiphone) + "#");
    });
}

void StoreRequests::SendAppStoreComplete() {
    Net::Guard("SendAppStoreComplete()", [&] { mLink.SendStringTCP("APPSTOREOK#"); });
}

void StoreRequests::SendShopVisible() {
    Net::Guard("SendShopVisible()", [&] { mLink.SendStringTCP("SHOPVISIBLE#"); });
}

void StoreRequests::SendBuyAppStore(int32_t) {
    // The App Store route sends nothing to the game server.
}
