/*
 * Sends the two bonus requests over the web-service link: a fixed plain command, and a record of
 * "#"-ended fields enciphered with the link's password.
 */
#include "lobby/BonusRequests.h"
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "webservice/WebService.h"

void BonusRequests::OpenBonus() {
    mLink.SendStringTCP("OPENBONUS#");
}

void BonusRequests::GetBonus(const std::string& code) {
    Net::GuardLogOnly("WebService::GetBonus::", [&] {
        // Without a connection the code is dropped here, and the caller is not told.
        if (!mLink.IsConnect) return;
        // A missing manager leaves both identity fields empty but keeps their "#", so the later
        // fields hold their positions.
        const auto* gm = GameManager::reference;
        // The code is one field: a "#" typed into it would shift the service's fields.
        const std::string plain = mLink.strGetBonus + "#" + (gm ? gm->ID : "") + "#" +
                                  (gm ? gm->FacebookID : "") + "#" + TcpWeb::FieldText(code) + "#" +
                                  WebService::LocalDateTime() + "#";
        Platform::Log::Write("WebService::GetBonus");
        mLink.SendDataTCP(mLink.EncryptString(plain, mLink.strPassword));
    });
}
