#pragma once
#include <cstdint>

class TcpWeb;

// The card reveal requests to the game server: opening the local player's
// cards and showing one card to the table. Made around the link for each
// request: RevealRequests(GameLink()).SendShow1Deck(room, roomClass, seat).
class RevealRequests {
  public:
    explicit RevealRequests(TcpWeb& link) : mLink(link) {}

    void SendOpenDeck(int32_t roomid, int32_t roomlevel, int32_t position);
    void SendShow1Deck(int32_t roomid, int32_t roomlevel, int32_t position);

  private:
    TcpWeb& mLink;
};
