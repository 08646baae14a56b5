#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the lobby's commands: the room list, joining a room, seats, the player
// count, invitations, the profile's particulars at the table and the shop's entry. The composition root's
// route table makes one around the link for each command it dispatches.
class LobbyHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit LobbyHandlers(TcpWeb& /*link*/) {}

    void HandleRoomList(const std::string& msg);
    void HandleRoomJoin(const std::string& msg);
    void HandleSit(const std::string& msg);
    void HandleStand(const std::string& msg);
    void HandleBackToLobby(const std::string& msg);
    void HandlePlayerCount(const std::string& msg);
    void HandleInviteFriend(const std::string& msg);
    void HandleUserAllInfo(const std::string& msg);
    void HandleShopVisible(const std::string& msg);
};
