#include "lobby/ServerHandlers.h"
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "lobby/DialogRoom.h"
#include "platform/Log.h"

#include <string>

// Game-server selection: which of the eleven game servers serves a room class,
// the move to it, and the sign-in each game server asks for.

void TcpWeb::SendRoomList(int32_t roomlevel) {
    Net::Guard("SendRoomList()", [&] {
        auto& gm = *GameManager::reference;
        gm.RoomID = -1;
        gm.RoomClass = roomlevel;
        if (DialogRoom::reference) DialogRoom::reference->SetRoomClassMarker(roomlevel);
        const int server = GameServerOfClass(roomlevel);
        if (server == 0) return;
        if (gm.ServerID == server) {
            SendStringTCP("ROOMLIST#" + std::to_string(roomlevel) + "#");
            return;
        }
        ConnectToGameServer(UrlGameServer(server));
        Platform::Log::Write("Connect to URL_GAMESERVER" + std::to_string(server));
    });
}

namespace {

// Every game server greets a new connection the same way; the answer carries
// the room to return to (-1 from the lobby).
void SignInOnGameServer(TcpWeb& link) {
    const auto& gm = *GameManager::reference;
    link.SendStringTCP("LOGIN#" + TcpWeb::FieldText(gm.FacebookID) + "#" +
                       TcpWeb::FieldText(gm.FacebookName) + "#" + std::to_string(gm.RoomID) + "#");
    link.mReconnectID = 0;
    link.mReconnectIDLast = 0;
}

} // namespace

void ServerHandlers::HandleGameServer1(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer2(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer3(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer4(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer5(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer6(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer7(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer8(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer9(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer10(const std::string&) {
    SignInOnGameServer(mLink);
}
void ServerHandlers::HandleGameServer11(const std::string&) {
    SignInOnGameServer(mLink);
}
