/*
 * Builds the lobby and seat commands and sends them as "#"-terminated text. Each request runs
 * inside Net::Guard under its own name and ends in SendStringTCP, which drops the text silently
 * when the link is not connected. SendRoomList is the exception in its flow: it may move the link
 * to another game server instead of sending. The handlers at the end ignore their messages.
 */
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <string>

// Game-server selection, the room list, and taking and leaving seats.

namespace {

// The game server of a room class; 0 when the class has none.
int ServerOfClass(int32_t roomClass) {
    // Classes 0 and 1 are shifted up by one, and 3 to 11 use the server of the same number. Class
    // 2 has none, so server 2 is reached through class 1 alone.
    if (roomClass == 0) return 1;
    if (roomClass == 1) return 2;
    if (roomClass >= 3 && roomClass <= 11) return roomClass;
    return 0;
}

std::string RoomFields(int32_t roomid, int32_t roomlevel) {
    // Room 12 of class 3 gives "12#3#"; the closing "#" lets callers append a further field
    // directly.
    return std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#";
}

} // namespace

void TcpWeb::SendRoomList(int32_t roomlevel) {
    Net::Guard("SendRoomList()", [&] {
        auto& gm = *GameManager::reference;
        // Stored before the server is looked up, so the choice is kept even for a class without a
        // server, where nothing is sent.
        gm.RoomID = -1;
        gm.RoomClass = roomlevel;
        const int server = ServerOfClass(roomlevel);
        if (server == 0) return;
        if (gm.ServerID == server) {
            SendStringTCP("ROOMLIST#" + std::to_string(roomlevel) + "#");
            return;
        }
        // No ROOMLIST goes out on this path; the call only opens the new connection, and ServerID
        // changes there, once the address has been matched.
        ConnectToGameServer(UrlGameServer(server));
        Platform::Log::Write("Connect to URL_GAMESERVER" + std::to_string(server));
    });
}

void TcpWeb::SendRoomJoint(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRoomJoint()", [&] {
        // The name is shown at the table only when the player has chosen so
        // (stored 0); before the setting exists it counts as hidden.
        const auto* prefs = Platform::Services::Get().Prefs.get();
        // Without a preference store the name is hidden as well. Room 12 of class 3 then sends
        // "ROOMJOIN#12#3#1#".
        const bool showName = prefs && prefs->GetInt("HideRealName", 1) == 0;
        SendStringTCP("ROOMJOIN#" + RoomFields(roomid, roomlevel) + (showName ? "0#" : "1#"));
    });
}

void TcpWeb::SendRequestSit(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestSit()", [&] { SendStringTCP("SIT#" + RoomFields(roomid, roomlevel)); });
}

void TcpWeb::SendRequestSitPosition(int32_t position, int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestSitPosition()", [&] {
        // The position is the first parameter but the last field: position 2 in room 12 of class 3
        // sends "SITPOSITION#12#3#2#".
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
    Net::Guard("SendInviteFriend()", [&] { SendStringTCP("INVITEFRIEND#" + uid + "#"); });
}

void TcpWeb::HandleGameServer1(const std::string&) {}
void TcpWeb::HandleGameServer2(const std::string&) {}
void TcpWeb::HandleGameServer3(const std::string&) {}
void TcpWeb::HandleGameServer4(const std::string&) {}
void TcpWeb::HandleGameServer5(const std::string&) {}
void TcpWeb::HandleGameServer6(const std::string&) {}
void TcpWeb::HandleGameServer7(const std::string&) {}
void TcpWeb::HandleGameServer8(const std::string&) {}
void TcpWeb::HandleGameServer9(const std::string&) {}
void TcpWeb::HandleGameServer10(const std::string&) {}
void TcpWeb::HandleGameServer11(const std::string&) {}

void TcpWeb::HandleRoomList(const std::string&) {}
void TcpWeb::HandleRoomJoin(const std::string&) {}
void TcpWeb::HandleSit(const std::string&) {}
void TcpWeb::HandleStand(const std::string&) {}
void TcpWeb::HandleBackToLobby(const std::string&) {}
void TcpWeb::HandlePlayerCount(const std::string&) {}

// Recognised; it has no effect.
void TcpWeb::HandleInviteFriend(const std::string&) {}
