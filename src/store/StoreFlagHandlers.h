#pragma once
#include <string>

class WebService;

// The web-service link's handlers of the store flags and the purchase confirmations. The composition root's
// route table makes one around the link for each command it dispatches.
class StoreFlagHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit StoreFlagHandlers(WebService& /*link*/) {}

    void HandleGooglePlay(const std::string& msg);
    void HandleAppStore(const std::string& msg);
    void HandleGooglePlayCanBuy(const std::string& msg);
    void HandleGooglePlayBuy(const std::string& msg);
};
