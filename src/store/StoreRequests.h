#pragma once
#include <cstdint>
#include <string>

class TcpWeb;

// The store's requests to the game server. Only SendSMS has a caller (the SMS
// code entry); SendBuyAppStore sends nothing. Made around the link for each
// request: StoreRequests(GameLink()).SendSMS(code).
class StoreRequests {
  public:
    explicit StoreRequests(TcpWeb& link) : mLink(link) {}

    void SendSMS(const std::string& msg);
    void SendAppStore(int32_t type, const std::string& timebuy, const std::string& transaction,
                      const std::string& count, int32_t isiphone);
    void SendAppStoreComplete();
    void SendShopVisible();
    void SendBuyAppStore(int32_t type);

  private:
    TcpWeb& mLink;
};
