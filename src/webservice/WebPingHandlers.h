#pragma once
#include <string>

class WebService;

// The web-service link's handlers of the link's own keep-alive answer. The composition root's route
// table makes one around the link for each command it dispatches.
class WebPingHandlers {
  public:
    explicit WebPingHandlers(WebService& link) : mLink(link) {}

    void HandlePing(const std::string& msg);

  private:
    WebService& mLink;
};
