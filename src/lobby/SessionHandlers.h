#pragma once
#include <string>

class TcpWeb;

// The game-server link's handlers of the session's commands: sign-in, reconnection, the account's particulars
// and the ways a session ends. The composition root's route table makes one around the link for each command
// it dispatches.
class SessionHandlers {
  public:
    explicit SessionHandlers(TcpWeb& link) : mLink(link) {}

    void HandleGMResult(const std::string& msg);
    void HandleLogin(const std::string& msg);
    void HandleReconnect(const std::string& msg);
    void HandleOldVersion(const std::string& msg);
    void HandleUserInfo(const std::string& msg);
    void HandleUserInfo2(const std::string& msg);
    void HandleDisconnect(const std::string& msg);
    void HandleUserForceDisconnect(const std::string& msg);
    void HandleUserActivating(const std::string& msg);
    void HandleServerFull(const std::string& msg);
    void HandleServerShutdown(const std::string& msg);
    void HandleServerClose(const std::string& msg);
    void HandleServerClose11(const std::string& msg);
    void HandleGameError(const std::string& msg);

  private:
    TcpWeb& mLink;
};
