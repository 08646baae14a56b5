#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the game-server selection: which of the eleven game servers to move to.
// The composition root's route table makes one around the link for each command it dispatches.
class ServerHandlers {
  public:
    explicit ServerHandlers(TcpWeb& link) : mLink(link) {}

    void HandleGameServer1(const std::string& msg);
    void HandleGameServer2(const std::string& msg);
    void HandleGameServer3(const std::string& msg);
    void HandleGameServer4(const std::string& msg);
    void HandleGameServer5(const std::string& msg);
    void HandleGameServer6(const std::string& msg);
    void HandleGameServer7(const std::string& msg);
    void HandleGameServer8(const std::string& msg);
    void HandleGameServer9(const std::string& msg);
    void HandleGameServer10(const std::string& msg);
    void HandleGameServer11(const std::string& msg);

  private:
    TcpWeb& mLink;
};
