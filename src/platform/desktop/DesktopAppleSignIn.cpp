#include "platform/desktop/DesktopAppleSignIn.h"
#include "platform/Wake.h"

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
    if (done) Queue([done, r] { done(r); });
}

void DesktopAppleSignIn::Queue(std::function<void()> answer) {
    mQueued.push_back(std::move(answer));
    Wake();
}

void DesktopAppleSignIn::Deliver() {
    while (!mQueued.empty()) {
        auto next = std::move(mQueued.front());
        mQueued.pop_front();
        next();
    }
}

} // namespace Platform
