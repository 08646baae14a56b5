#include "lobby/ServerHandlers.h"
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"

#include <string>

// Game-server selection: the sign-in each game server asks for (the move to
// a room class's server is LobbyRequests::SendRoomList).

namespace {

// Every game server greets a new connection the same way; the answer carries
// the room to return to (-1 from the lobby).
void SignInOnGameServer(TcpWeb& link) {
    const auto& gm = TheGame();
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
