#pragma once
#include "platform/Social.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace Platform {

class IHttp;

// Facebook sign-in on the desktop: the sign-in dialog is drawn in the game
// window (a modal "FacebookLoginDialog" under the scene root offering
// "Continue as <name>" or cancel) and Graph requests go over HTTP to the
// configured Graph host with the account's access token.
class DesktopFacebook : public IFacebook {
  public:
    // account: Name, UserId, AccessToken (the [facebook] settings).
    DesktopFacebook(IHttp& http, std::string graphRoot, std::map<std::string, std::string> account);
    ~DesktopFacebook() override;

    void Init(std::function<void()> done) override;
    bool IsInitialized() const override { return mInitialized; }
    bool IsLoggedIn() const override { return mLoggedIn; }
    void LogIn(const std::vector<std::string>& permissions,
               std::function<void(const FacebookLoginResult&)> done) override;
    void LogOut() override { mLoggedIn = false; }
    void GraphGet(const std::string& path, std::function<void(const FacebookGraphResult&)> done) override;
    void SetGameVisibilityCallback(std::function<void(bool)> callback) override {
        mVisibility = std::move(callback);
    }
    void Deliver() override;
    void CancelLogIn() override;
    // Keys FacebookAsk, FacebookContinue ("{name}" is replaced by the
    // account's name), FacebookCancel; English without a source.
    void SetTextSource(std::function<std::string(const std::string& key)> texts) override {
        mTexts = std::move(texts);
    }

  private:
    void CloseDialog(bool accepted);
    std::string Text(const std::string& key, const std::string& english) const;
    std::string Account(const std::string& key, const std::string& def) const;

    IHttp& mHttp;
    std::string mGraphRoot;
    std::map<std::string, std::string> mAccount;
    bool mInitialized = false;
    bool mLoggedIn = false;
    std::function<void(bool)> mVisibility;
    std::function<std::string(const std::string&)> mTexts;
    std::function<void(const FacebookLoginResult&)> mPendingLogIn;
    // Answers run on the next frame (Deliver); the sleeping loop is woken for it.
    void Queue(std::function<void()> answer);
    std::deque<std::function<void()>> mQueued;
    std::vector<uint64_t> mRequests;
};

} // namespace Platform
