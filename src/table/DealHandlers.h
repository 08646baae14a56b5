#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the start of a hand and the deal. The composition root's route
// table makes one around the link for each command it dispatches.
class DealHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit DealHandlers(TcpWeb& /*link*/) {}

    void HandleRoomStart(const std::string& msg);
    void HandleRoomGiveDeck(const std::string& msg);
    void HandleRoom2DeckGive1(const std::string& msg);
    void HandleRoom2DeckGive2(const std::string& msg);
};
