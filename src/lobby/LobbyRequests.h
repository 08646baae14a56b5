#pragma once
#include <cstdint>
#include <string>

class TcpWeb;

// The lobby's requests to the game server: a room class's list (which moves
// the link to that class's game server first), joining a room and inviting a
// friend. Made around the link for each request:
// LobbyRequests(GameLink()).SendRoomList(roomClass).
class LobbyRequests {
  public:
    explicit LobbyRequests(TcpWeb& link) : mLink(link) {}

    void SendRoomList(int32_t roomlevel);
    void SendRoomJoint(int32_t roomid, int32_t roomlevel);
    void SendInviteFriend(const std::string& uid);

  private:
    TcpWeb& mLink;
};
