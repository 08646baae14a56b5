/*
 * Simulates the Facebook SDK with the test deciding when each request finishes. Init, LogIn and
 * GraphGet queue their callbacks in separate queues, so a graph request can be completed before an
 * older login. The Complete calls update the state first and then run the callback.
 */
#pragma once
#include "platform/Social.h"

#include <deque>
#include <stdexcept>

namespace Platform {

// Test double: records calls and keeps their callbacks until the test
// completes them (oldest first).
class FakeFacebook : public IFacebook {
  public:
    void Init(std::function<void()> done) override { mInits.push_back(std::move(done)); }
    bool IsInitialized() const override { return Initialized; }
    bool IsLoggedIn() const override { return LoggedIn; }
    void LogIn(const std::vector<std::string>& permissions,
               std::function<void(const FacebookLoginResult&)> done) override {
        LogIns.push_back(permissions);
        mLogIns.push_back(std::move(done));
    }
    // Takes effect at once and leaves queued logins alone; completing one successfully afterwards
    // logs in again.
    void LogOut() override {
        ++LogOuts;
        LoggedIn = false;
    }
    void GraphGet(const std::string& path, std::function<void(const FacebookGraphResult&)> done) override {
        GraphPaths.push_back(path);
        mGraphs.push_back(std::move(done));
    }

    void SetGameVisibilityCallback(std::function<void(bool)> callback) override {
        // Kept in a public field for the test to call directly; a new callback replaces the old
        // one.
        GameVisibility = std::move(callback);
    }

    void CompleteInit() {
        auto done = Take(mInits);
        // Set before the callback runs, so that code sees IsInitialized return true.
        Initialized = true;
        if (done) done();
    }
    void CompleteLogIn(const FacebookLoginResult& result) {
        auto done = Take(mLogIns);
        // A failed login leaves the flag as it was, so an existing login survives it.
        if (result.Ok) LoggedIn = true;
        if (done) done(result);
    }
    void CompleteGraph(const FacebookGraphResult& result) {
        auto done = Take(mGraphs);
        if (done) done(result);
    }
    size_t PendingLogIns() const { return mLogIns.size(); }
    size_t PendingGraphs() const { return mGraphs.size(); }

    bool Initialized = false;
    bool LoggedIn = false;
    std::vector<std::vector<std::string>> LogIns;
    int LogOuts = 0;
    std::vector<std::string> GraphPaths;
    std::function<void(bool)> GameVisibility;

  private:
    // Removes the oldest entry before its callback runs, so the callback may queue a new request.
    // Throws when nothing is waiting, which shows a test that the game never made the call.
    template <typename F> static F Take(std::deque<F>& queue) {
        if (queue.empty()) throw std::logic_error("FakeFacebook: nothing to complete");
        F f = std::move(queue.front());
        queue.pop_front();
        return f;
    }
    std::deque<std::function<void()>> mInits;
    std::deque<std::function<void(const FacebookLoginResult&)>> mLogIns;
    std::deque<std::function<void(const FacebookGraphResult&)>> mGraphs;
};

} // namespace Platform
