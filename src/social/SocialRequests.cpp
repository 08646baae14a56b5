/*
 * Builds the text messages for chat and table gestures and hands them to the link. The command
 * word and each field are followed by #, so the order and number of fields are part of the format.
 * A gesture that fails a check is dropped without telling the caller. The timers live in the link,
 * so the wait holds across these short-lived objects.
 */
#include "social/SocialRequests.h"
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "seat/SeatTable.h"
#include "social/ChatText.h"

#include <string>

namespace {

// Whether a seat of the table on screen holds this identity.
bool Seated(const std::string& facebookId) {
    // With no table on screen, nobody counts as seated.
    const auto* table = SeatTable::Current();
    return table && table->Seated(facebookId);
}

std::string N(int32_t v) {
    return std::to_string(v);
}

} // namespace

void SocialRequests::SendChat(int32_t roomid, int32_t roomlevel, int32_t position,
                              const std::string& message) {
    Net::Guard("SendChat()", [&] {
        const bool seller = ChatText::HasChipSellerWord(message);
        // Room 7, level 2, seat 3 and the text hi give CHAT#7#2#3#hi#0# when no seller word is
        // found.
        mLink.SendStringTCP("CHAT#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + message +
                            "#" + (seller ? "1" : "0") + "#");
        Platform::Log::Write("SendChat()");
    });
}

void SocialRequests::SendIconEmotion(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id) {
    Net::Guard("SendIconEmotion()", [&] {
        if (!Seated(TheGame().FacebookID)) return;
        mLink.SendStringTCP("EMOTION#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + N(id) +
                            "#");
    });
}

void SocialRequests::SendIconTicker(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id) {
    Net::Guard("SendIconTicker()", [&] {
        if (TcpWeb::Now() - mLink.EmotionTimer < GestureWait) return;
        // After a request at 10 s, one at 12 s is dropped and leaves the timer alone, and one at
        // 13 s passes. The timer moves before the seat check, so a request refused there uses up
        // the wait too.
        mLink.EmotionTimer = TcpWeb::Now();
        if (!Seated(TheGame().FacebookID)) return;
        mLink.SendStringTCP("TICKER#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + N(id) +
                            "#");
    });
}

void SocialRequests::SendGift(int32_t roomid, int32_t roomlevel, const std::string& sender,
                              const std::string& receiver, int32_t id) {
    Net::Guard("SendIconItem()", [&] {
        if (TcpWeb::Now() - mLink.GiftTimer < GestureWait) return;
        mLink.GiftTimer = TcpWeb::Now();
        // By now the timer has moved, so even a gift to oneself starts the wait.
        if (receiver == TheGame().FacebookID) return; // never to oneself
        if (!Seated(sender) || !Seated(receiver)) return;
        mLink.SendStringTCP("GIFT#" + N(roomid) + "#" + N(roomlevel) + "#" + TcpWeb::FieldText(sender) + "#" +
                            TcpWeb::FieldText(receiver) + "#" + N(id) + "#");
    });
}
