#pragma once
#include <string>

class WebService;

// The web-service link's handlers of the two top-30 rankings. The composition root's route
// table makes one around the link for each command it dispatches.
class RankingHandlers {
  public:
    // The route table makes one around the link; these handlers need nothing of it.
    explicit RankingHandlers(WebService& /*link*/) {}

    void HandleTopLevel(const std::string& msg);
    void HandleTopMoney(const std::string& msg);
};
