#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the game server's store notices. The composition root's route
// table makes one around the link for each command it dispatches.
class StoreHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit StoreHandlers(TcpWeb& /*link*/) {}

    void HandleSMS(const std::string& msg);
    void HandleBuyAppStore(const std::string& msg);
    void HandleStoreOK(const std::string& msg);
};
