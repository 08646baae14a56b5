#pragma once
#include "platform/Social.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace Platform {

// Apple sign-in on the desktop: answers with the configured identity
// ([apple] UserId, Name) or, when Error is set, with that error.
class DesktopAppleSignIn : public IAppleSignIn {
  public:
    explicit DesktopAppleSignIn(std::map<std::string, std::string> account) : mAccount(std::move(account)) {}
    void SignIn(std::function<void(const AppleSignInResult&)> done) override;
    void Deliver() override;

  private:
    std::map<std::string, std::string> mAccount;
    // Answers run on the next frame (Deliver); the sleeping loop is woken for it.
    void Queue(std::function<void()> answer);
    std::deque<std::function<void()>> mQueued;
};

} // namespace Platform
