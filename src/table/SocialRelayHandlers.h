#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the relayed chat lines, emotions, stickers and gifts, shown at the
// table. The composition root's route table makes one around the link for each command it dispatches.
class SocialRelayHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit SocialRelayHandlers(TcpWeb& /*link*/) {}

    void HandleChat(const std::string& msg);
    void HandleEmotion(const std::string& msg);
    void HandleTicker(const std::string& msg);
    void HandleGift(const std::string& msg);
};
