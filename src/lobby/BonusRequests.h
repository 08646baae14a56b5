#pragma once
#include <string>

class WebService;

// The bonus button's requests to the web service: whether the button shows,
// and a typed bonus code to redeem (the one enciphered request). Made around
// the link for each request: BonusRequests(WebLink()).GetBonus(code).
class BonusRequests {
  public:
    explicit BonusRequests(WebService& link) : mLink(link) {}

    void OpenBonus();
    // Builds, enciphers and sends the bonus-code request.
    void GetBonus(const std::string& code);

  private:
    WebService& mLink;
};
