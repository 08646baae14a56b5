/*
 * Sends the local player's chat, emotions, tickers and gifts as "#"-separated commands, and shows
 * the ones the server relays on the table. The requests run under Net::Guard and quietly drop what
 * the seat check or the wait between gestures refuses. The relay handlers read their fields with
 * Net::Fields, where index 0 is the command word, and then hand them to the current DialogGame.
 * The requests draw nothing themselves; display is left to the relays.
 */
#include "core/GameManager.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "seat/ItemPlayer.h"
#include "social/ChatText.h"
#include "table/DialogGame.h"

#include <stdexcept>
#include <string>

// Table chat, emotions, gifts and the ticker: the requests and the server's relays.

namespace {

// Relays need a table to draw on: without one this throws and ends the handler, while Seated
// answers false instead.
DialogGame& Table() {
    if (!DialogGame::reference) throw std::runtime_error("no table");
    return *DialogGame::reference;
}

// Whether a seat of the table holds this identity.
bool Seated(const std::string& facebookId) {
    const auto* table = DialogGame::reference;
    if (!table) return false;
    // A seat entry may be null, so it is tested before its identity is read.
    for (const ItemPlayer* p : table->Players)
        if (p && p->FacebookID == facebookId) return true;
    return false;
}

std::string N(int32_t v) {
    return std::to_string(v);
}

} // namespace

// ---------------------------------------------------------------- requests

void TcpWeb::SendChat(int32_t roomid, int32_t roomlevel, int32_t position, const std::string& message) {
    Net::Guard("SendChat()", [&] {
        // The result travels as the last field: "hi" from position 3 in room 7, level 2, goes out
        // as CHAT#7#2#3#hi#0# when no such word is found.
        const bool seller = ChatText::HasChipSellerWord(message);
        SendStringTCP("CHAT#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + message + "#" +
                      (seller ? "1" : "0") + "#");
        Platform::Log::Write("SendChat()");
    });
}

void TcpWeb::SendIconEmotion(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id) {
    Net::Guard("SendIconEmotion()", [&] {
        if (!Seated(GameManager::reference->FacebookID)) return;
        SendStringTCP("EMOTION#" + N(roomid) + "#" + N(roomlevel) + "#" + N(position) + "#" + N(id) + "#");
    });
}

void TcpWeb::SendIconTicker(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id) {
    Net::Guard("SendIconTicker()", [&] {
        if (Now() - EmotionTimer < GestureWait) return;
        // The wait restarts before the seat check, so a ticker refused there uses it up as well.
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
        // Identities are compared as given; FieldText is applied only to what goes into the line.
        if (!Seated(sender) || !Seated(receiver)) return;
        SendStringTCP("GIFT#" + N(roomid) + "#" + N(roomlevel) + "#" + FieldText(sender) + "#" +
                      FieldText(receiver) + "#" + N(id) + "#");
    });
}

// ---------------------------------------------------------------- relays

void TcpWeb::HandleChat(const std::string& msg) {
    Platform::Log::Write("HandleChat() :" + msg);
    Net::Fields f(msg);
    const int32_t id = f.Int(1);
    const std::string message = f.Str(2);
    // A relay without the name field counts as one with an empty name.
    const std::string name = f.Has(3) ? f.Str(3) : std::string();
    Table().ShowChat(id, message, name);
}

void TcpWeb::HandleEmotion(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t id = f.Int(1);
    const int32_t icon = f.Int(2);
    Table().ShowEmotion(id, icon);
}

void TcpWeb::HandleTicker(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t id = f.Int(1);
    const int32_t icon = f.Int(2);
    Table().ShowTicker(id, icon);
}

void TcpWeb::HandleGift(const std::string& msg) {
    Net::Fields f(msg);
    const std::string from = f.Str(1);
    const std::string to = f.Str(2);
    // The last field is read before Table() is called, so a bad one throws with nothing shown.
    const int32_t icon = f.Int(3);
    Table().ShowGift(from, to, icon);
}
