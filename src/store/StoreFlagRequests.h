#pragma once
#include <cstdint>
#include <string>

class WebService;

// The store's requests to the web service: which stores are open, whether a
// pack may be bought, and a purchase's confirmation. Made around the link for
// each request: StoreFlagRequests(WebLink()).GetGooglePlay().
class StoreFlagRequests {
  public:
    explicit StoreFlagRequests(WebService& link) : mLink(link) {}

    void GetGooglePlay();
    void GetAppStore();
    void SendGooglePlayCanBuy(int32_t packType);
    void SendGooglePlayPurchaseOk(const std::string& productId, const std::string& canonicalId);

  private:
    WebService& mLink;
};
