#pragma once
#include <cstdint>
#include <string>

class TcpWeb;

// The table's requests to the game server: taking and leaving seats, the
// betting turns, the game-type choice and the game master's two tools. Made
// around the link for each request:
// TableRequests(GameLink()).SendRequestStand(room, roomClass).
class TableRequests {
  public:
    explicit TableRequests(TcpWeb& link) : mLink(link) {}

    void SendRequestSit(int32_t roomid, int32_t roomlevel);
    void SendRequestSitPosition(int32_t position, int32_t roomid, int32_t roomlevel);
    void SendRequestStand(int32_t roomid, int32_t roomlevel);
    void SendRequestBackToLobby(int32_t roomid, int32_t roomlevel);

    void SendTurnAction(int32_t roomid, int32_t roomlevel, int32_t position, const std::string& substate,
                        int64_t bet);
    void SendRemainOne(int32_t roomid, int32_t roomlevel, int32_t position, bool isshow);
    void SendGameType(int32_t roomid, int32_t roomlevel, int32_t position, int32_t gametype);

    // Only for a game master; each clears the last "GMRESULT" the link kept.
    void SendGMResult(int32_t roomid, int32_t roomlevel);
    void SendGMInRoom(int32_t roomid, int32_t roomlevel, int32_t enable);

  private:
    TcpWeb& mLink;
};
