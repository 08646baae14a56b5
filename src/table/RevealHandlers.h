#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the cards shown during and after a hand. The composition root's route
// table makes one around the link for each command it dispatches.
class RevealHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit RevealHandlers(TcpWeb& /*link*/) {}

    void HandleRoomOpenDeck(const std::string& msg);
    void HandleRoomOpenDeckAgain(const std::string& msg);
    void HandleRoomOpenOwn2Deck(const std::string& msg);
    void HandleRoom2DeckOpen1(const std::string& msg);
    void HandleRoom2DeckOpen2(const std::string& msg);
    void HandleRoomOpenOwnLastDeck(const std::string& msg);
    void HandleRoomOpenLastDeck(const std::string& msg);
    void HandleRoomOwn1Deck(const std::string& msg);
    void HandleRoomShow1Deck(const std::string& msg);
    void HandleRoomShowAll1Deck(const std::string& msg);
};
