#pragma once
#include <string>

class WebService;

// The web-service link's handlers of the bonus button and the redeemed bonus codes. The composition root's
// route table makes one around the link for each command it dispatches.
class BonusHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit BonusHandlers(WebService& /*link*/) {}

    void HandleOpenBonus(const std::string& msg);
    void HandleBonus(const std::string& msg);
};
