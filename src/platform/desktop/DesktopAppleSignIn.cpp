#include "platform/desktop/DesktopAppleSignIn.h"

namespace Platform {

void DesktopAppleSignIn::SignIn(std::function<void(const AppleSignInResult&)> done) {
    auto value = [this](const char* key) {
        auto it = mAccount.find(key);
        return it == mAccount.end() ? std::string() : it->second;
    };
    AppleSignInResult r;
    r.Error = value("Error");
    if (r.Error.empty()) {
        r.UserId = value("UserId");
        r.Name = value("Name");
        if (r.UserId.empty()) r.Error = "no Apple account is configured";
    }
    r.Ok = r.Error.empty();
    if (done) mQueued.push_back([done, r] { done(r); });
}

void DesktopAppleSignIn::Deliver() {
    while (!mQueued.empty()) {
        auto next = std::move(mQueued.front());
        mQueued.pop_front();
        next();
    }
}

} // namespace Platform
