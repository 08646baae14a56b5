#include "table/SocialRelayHandlers.h"
#include "net/Fields.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "table/DialogGame.h"

#include <stdexcept>
#include <string>

// Table chat, emotions, gifts and the ticker: the server's relays, shown at the table.

namespace {

DialogGame& Table() {
    if (!DialogGame::reference) throw std::runtime_error("no table");
    return *DialogGame::reference;
}

} // namespace

// ---------------------------------------------------------------- relays

void SocialRelayHandlers::HandleChat(const std::string& msg) {
    Platform::Log::Write("HandleChat() :" + msg);
    Net::Fields f(msg);
    const int32_t id = f.Int(1);
    const std::string message = f.Str(2);
    // A relay without the name field counts as one with an empty name.
    const std::string name = f.Has(3) ? f.Str(3) : std::string();
    Table().ShowChat(id, message, name);
}

void SocialRelayHandlers::HandleEmotion(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t id = f.Int(1);
    const int32_t icon = f.Int(2);
    Table().ShowEmotion(id, icon);
}

void SocialRelayHandlers::HandleTicker(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t id = f.Int(1);
    const int32_t icon = f.Int(2);
    Table().ShowTicker(id, icon);
}

void SocialRelayHandlers::HandleGift(const std::string& msg) {
    Net::Fields f(msg);
    const std::string from = f.Str(1);
    const std::string to = f.Str(2);
    const int32_t icon = f.Int(3);
    Table().ShowGift(from, to, icon);
}
