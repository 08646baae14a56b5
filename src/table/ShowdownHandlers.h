#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the showdown, the pot and the end of a hand. The composition root's
// route table makes one around the link for each command it dispatches.
class ShowdownHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit ShowdownHandlers(TcpWeb& /*link*/) {}

    void HandleShowPlayerDeck(const std::string& msg);
    void HandleGiveMoneyToWinner(const std::string& msg);
    void HandleKeepAllDeck(const std::string& msg);
    void HandleClearAndReset(const std::string& msg);
    void HandleSpecialPlay(const std::string& msg);
};
