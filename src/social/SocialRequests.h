#pragma once
#include <cstdint>
#include <string>

class TcpWeb;

// The table's chat and gestures sent to the game server, which relays them to
// the table (table/SocialRelayHandlers). Stickers and gifts wait GestureWait
// after the last request that passed the wait (the link's EmotionTimer and
// GiftTimer); emotions, stickers and gifts go out only from a seated player.
// Made around the link for each request:
// SocialRequests(GameLink()).SendChat(room, roomClass, seat, text).
class SocialRequests {
  public:
    explicit SocialRequests(TcpWeb& link) : mLink(link) {}

    static constexpr float GestureWait = 3.0f;

    void SendChat(int32_t roomid, int32_t roomlevel, int32_t position, const std::string& message);
    void SendIconEmotion(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id);
    void SendIconTicker(int32_t roomid, int32_t roomlevel, int32_t position, int32_t id);
    void SendGift(int32_t roomid, int32_t roomlevel, const std::string& sender, const std::string& receiver,
                  int32_t id);

  private:
    TcpWeb& mLink;
};
