#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the link's own keep-alive words. The composition root's route
// table makes one around the link for each command it dispatches.
class PingHandlers {
  public:
    explicit PingHandlers(TcpWeb& link) : mLink(link) {}

    void HandlePing(const std::string& msg);
    void HandlePingReconnect(const std::string& msg);

  private:
    TcpWeb& mLink;
};
