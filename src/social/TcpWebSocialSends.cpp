/*
 * Gives the link its own sends for chat, emotions, stickers and gifts. They build the same
 * messages as SocialRequests, so a change of format belongs in both places. EmotionTimer and
 * GiftTimer are also the members that SocialRequests uses, so a request by either route on one
 * link holds back the other.
 */
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "seat/SeatTable.h"
#include "social/ChatText.h"

#include <string>

// Table chat, emotions, gifts and the ticker: the requests (the server relays
// them to the table, see table/SocialRelayHandlers.cpp).

namespace {

// Whether a seat of the table on screen holds this identity.
bool Seated(const std::string& facebookId) {
    // A null table means that no one is seated, which stops the gestures but not chat.
    const auto* table = SeatTable::Current();
    return table && table->Seated(facebookId);
}

std::string N(int32_t v) {
    return std::to_string(v);
}

} // namespace

// ---------------------------------------------------------------- requests

void TcpWeb::SendChat(int32_t roomid, int32_t roomlevel, int32_t position, const std::string& message) {
    Net::Guard("SendChat()", [&] {
        const bool seller = ChatText::HasChipSellerWord(message);
        // The last field is 1 when the text has a seller word, otherwise 0.
        SendStringTCP("CHAT#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + message + "#" +
                      (seller ? "1" : "0") + "#");
        Platform::Log::Write("SendChat()");
    });
}

void TcpWeb::SendIconEmotion(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id) {
    Net::Guard("SendIconEmotion()", [&] {
        // Emotions have no wait, only this seat check. GameManager::reference must be set by now.
        if (!Seated(GameManager::reference->FacebookID)) return;
        SendStringTCP("EMOTION#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + N(id) + "#");
    });
}

void TcpWeb::SendIconTicker(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id) {
    Net::Guard("SendIconTicker()", [&] {
        if (Now() - EmotionTimer < GestureWait) return;
        // Stickers, not emotions, run on EmotionTimer. It is set before the seat check, so a
        // refused sticker still holds back the next.
        EmotionTimer = Now();
        if (!Seated(GameManager::reference->FacebookID)) return;
        SendStringTCP("TICKER#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + N(id) + "#");
    });
}

void TcpWeb::SendGift(int32_t roomid, int32_t roomlevel, const std::string& sender,
                      const std::string& receiver, int32_t id) {
    Net::Guard("SendIconItem()", [&] {
        if (Now() - GiftTimer < GestureWait) return;
        GiftTimer = Now();
        if (receiver == GameManager::reference->FacebookID) return; // never to oneself
        // Both ends must sit at the table. GiftTimer has already moved, so a gift stopped here
        // delays the next one too.
        if (!Seated(sender) || !Seated(receiver)) return;
        SendStringTCP("GIFT#" + N(roomid) + "#" + N(roomlevel) + "#" + FieldText(sender) + "#" +
                      FieldText(receiver) + "#" + N(id) + "#");
    });
}
