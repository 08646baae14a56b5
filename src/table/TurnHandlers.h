#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the betting turns and the game-type choice. The composition root's route
// table makes one around the link for each command it dispatches.
class TurnHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit TurnHandlers(TcpWeb& /*link*/) {}

    void HandleTurnStart(const std::string& msg);
    void HandleTurnAction(const std::string& msg);
    void HandleTurn1Deck(const std::string& msg);
    void HandleBetKeepMoney(const std::string& msg);
    void HandleRemainOne(const std::string& msg);
    void HandleGameTypeSelector(const std::string& msg);
    void HandleGameTypeWaitor(const std::string& msg);
    void HandleGameTypeResult(const std::string& msg);
    void HandleGameTypeHide(const std::string& msg);
};
