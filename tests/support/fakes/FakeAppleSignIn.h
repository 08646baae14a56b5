/*
 * Stands in for Apple sign-in: each request is queued until the test calls Complete, which answers
 * the oldest one with a result of the test's choosing.
 */
#pragma once
#include "platform/Social.h"

#include <deque>
#include <stdexcept>

namespace Platform {

class FakeAppleSignIn : public IAppleSignIn {
  public:
    bool IsAvailable() const override { return Available; }
    void SignIn(std::function<void(const AppleSignInResult&)> done) override {
        ++SignIns;
        mPending.push_back(std::move(done));
    }
    void Complete(const AppleSignInResult& result) {
        if (mPending.empty()) throw std::logic_error("FakeAppleSignIn: nothing to complete");
        auto done = std::move(mPending.front());
        // Removed before it runs, so a callback may start another sign-in.
        mPending.pop_front();
        if (done) done(result);
    }
    size_t Pending() const { return mPending.size(); }

    bool Available = true;
    int SignIns = 0;

  private:
    std::deque<std::function<void(const AppleSignInResult&)>> mPending;
};

} // namespace Platform
