/*
 * Builds the outgoing text commands and hands each to SendStringTCP from a lambda run by a Net
 * guard. A command is a word followed by its fields, every one closed by "#", so an empty field
 * still holds its place and field order is the whole format. FieldText strips separators from free
 * text such as ids and typed messages, while numbers go out as plain decimal digits. Some requests
 * also touch link state: the two that identify the player clear the reconnect counters, and the
 * two GM requests empty loghack.
 */
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Services.h"

#include <string>

// The requests to the game servers: each builds its command text and sends it
// on the link (a closed link drops it).

namespace {

// The closing "#" is part of the result, so callers append further fields directly: room 12 at
// level 3 gives "12#3#".
std::string RoomFields(int32_t roomid, int32_t roomlevel) {
    return std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#";
}

// Room 12, level 3, position 5 with the word "ROOMSHOW1DECK" gives "ROOMSHOW1DECK#12#3#5#". The
// word is written unfiltered, so it must not contain "#".
std::string SeatRequest(const char* word, int32_t roomid, int32_t roomlevel, int32_t position) {
    return std::string(word) + "#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
           std::to_string(position) + "#";
}

} // namespace

// Classes 0 and 1 map to servers 1 and 2, and classes 3 to 11 map to the server of the same
// number. Class 2, negative values and anything above 11 give 0, which must be ruled out before
// calling UrlGameServer, since that accepts 1 to 11 only.
int TcpWeb::GameServerOfClass(int32_t roomClass) {
    if (roomClass == 0) return 1;
    if (roomClass == 1) return 2;
    if (roomClass >= 3 && roomClass <= 11) return roomClass;
    return 0;
}

// Characters are dropped, not escaped: "a#b" becomes "ab". A value made only of dropped characters
// gives an empty field, and the caller still writes its "#".
std::string TcpWeb::FieldText(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c != '#' && c != '\r' && c != '\n') out += c;
    return out;
}

void TcpWeb::SendRoomJoint(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRoomJoint()", [&] {
        // The real name is shown only when the player has chosen so (stored
        // 0); before the setting exists it counts as hidden.
        const auto* prefs = Platform::Services::Get().Prefs.get();
        // A missing settings store, an unset key and any stored value other than 0 all lead to the
        // hidden flag "1#".
        const bool showName = prefs && prefs->GetInt("HideRealName", 1) == 0;
        SendStringTCP("ROOMJOIN#" + RoomFields(roomid, roomlevel) + (showName ? "0#" : "1#"));
    });
}

void TcpWeb::SendRequestSit(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestSit()", [&] { SendStringTCP("SIT#" + RoomFields(roomid, roomlevel)); });
}

// The position is the first parameter but the last field: position 5, room 12, level 3 goes out as
// "SITPOSITION#12#3#5#".
void TcpWeb::SendRequestSitPosition(int32_t position, int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestSitPosition()", [&] {
        SendStringTCP("SITPOSITION#" + RoomFields(roomid, roomlevel) + std::to_string(position) + "#");
    });
}

void TcpWeb::SendRequestStand(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestStand()", [&] { SendStringTCP("STAND#" + RoomFields(roomid, roomlevel)); });
}

void TcpWeb::SendRequestBackToLobby(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestBackToLobby()",
               [&] { SendStringTCP("BACKTOLOBBY#" + RoomFields(roomid, roomlevel)); });
}

void TcpWeb::SendInviteFriend(const std::string& uid) {
    // The id is one field: a "#" in it must not add fields of its own.
    Net::Guard("SendInviteFriend()", [&] { SendStringTCP("INVITEFRIEND#" + FieldText(uid) + "#"); });
}

void TcpWeb::SendQuitGame() {
    Net::Guard("SendQuitGame()", [&] { SendStringTCP("QUITGAME#"); });
}

void TcpWeb::SendUserInfo2() {
    Net::Guard("SendUserInfo2()", [&] { SendStringTCP("USERINFO2#"); });
}

void TcpWeb::SendReconnect() {
    Net::Guard("SendReconnect()", [&] {
        // GameManager::reference must already be set, as it is dereferenced without a test.
        const auto& gm = *GameManager::reference;
        SendStringTCP("RECONNECT#" + FieldText(gm.FacebookID) + "#" + FieldText(gm.FacebookName) + "#" +
                      gm.GameVersion + "#");
        // Runs after the send, so an exception thrown while building or sending the command leaves
        // both counters as they were.
        ResetCounters();
    });
}

void TcpWeb::SendLinkID() {
    Net::Guard("HandleLinKID()", [&] {
        const auto& gm = *GameManager::reference;
        SendStringTCP("LINKID#" + FieldText(gm.FacebookID) + "#" + FieldText(gm.FacebookName) + "#" +
                      FieldText(gm.IDGame) + "#" + FieldText(gm.PassWordGame) + "#");
        ResetCounters();
    });
}

void TcpWeb::SendGMResult(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendGMResult()", [&] {
        // Leaves only the lambda. For a player who is not a GM nothing is sent and loghack keeps
        // its text.
        if (!GameManager::reference->IsGM) return;
        loghack.clear();
        SendStringTCP("GMRESULT#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#");
    });
}

// Any nonzero enable is sent as "1", so the field only ever holds 0 or 1. The GM test works as in
// SendGMResult.
void TcpWeb::SendGMInRoom(int32_t roomid, int32_t roomlevel, int32_t enable) {
    Net::Guard("SendGMInRoom()", [&] {
        if (!GameManager::reference->IsGM) return;
        loghack.clear();
        SendStringTCP("GMTOOLOK#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
                      (enable != 0 ? "1#" : "0#"));
    });
}

void TcpWeb::SendOpenDeck(int32_t roomid, int32_t roomlevel, int32_t position) {
    Net::Guard("SendOpenDeck()",
               [&] { SendStringTCP(SeatRequest("ROOMOPENDECK", roomid, roomlevel, position)); });
}

void TcpWeb::SendShow1Deck(int32_t roomid, int32_t roomlevel, int32_t position) {
    Net::Guard("SendShow1Deck()",
               [&] { SendStringTCP(SeatRequest("ROOMSHOW1DECK", roomid, roomlevel, position)); });
}

// The bet is a 64-bit amount written without digit grouping: 2000000 goes out as "2000000". Only
// substate is free text and needs FieldText.
void TcpWeb::SendTurnAction(int32_t roomid, int32_t roomlevel, int32_t position, const std::string& substate,
                            int64_t bet) {
    Net::Guard("SendTurnAction()", [&] {
        SendStringTCP("ROOMTURNACTION#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
                      std::to_string(position) + "#" + FieldText(substate) + "#" + std::to_string(bet) + "#");
    });
}

// The flag travels as the word "True" or "False", unlike the 0 and 1 flags of SendRoomJoint and
// SendGMInRoom.
void TcpWeb::SendRemainOne(int32_t roomid, int32_t roomlevel, int32_t position, bool isshow) {
    Net::Guard("SendRemainOne()", [&] {
        SendStringTCP("ROOMREMAINONE#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
                      std::to_string(position) + "#" + (isshow ? "True" : "False") + "#");
    });
}

void TcpWeb::SendGameType(int32_t roomid, int32_t roomlevel, int32_t position, int32_t gametype) {
    Net::GuardLogOnly("", [&] {
        SendStringTCP("GAMETYPE#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
                      std::to_string(position) + "#" + std::to_string(gametype) + "#");
    });
}

void TcpWeb::SendSMS(const std::string& msg) {
    // The typed text is one field: a "#" in it would end the field early.
    Net::Guard("SendSMS()", [&] { SendStringTCP("SMS#" + FieldText(msg) + "#"); });
}

void TcpWeb::SendAppStore(int32_t type, const std::string& timebuy, const std::string& transaction,
                          const std::string& count, int32_t isiphone) {
    Net::Guard("SendAppStore()", [&] {
        SendStringTCP("APPSTORE#" + std::to_string(type) + "#" + FieldText(timebuy) + "#" +
                      FieldText(transaction) + "#" + FieldText(count) + "#" + std::to_string(isiphone) + "#");
    });
}

void TcpWeb::SendAppStoreComplete() {
    Net::Guard("SendAppStoreComplete()", [&] { SendStringTCP("APPSTOREOK#"); });
}

void TcpWeb::SendShopVisible() {
    Net::Guard("SendShopVisible()", [&] { SendStringTCP("SHOPVISIBLE#"); });
}

void TcpWeb::SendBuyAppStore(int32_t) {
    // The App Store route sends nothing to the game server.
}
