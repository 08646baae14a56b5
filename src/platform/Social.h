#pragma once
#include <functional>
#include <string>
#include <vector>

// Sign-in providers that exist on phones. Callbacks arrive on the main
// thread: an implementation that completes on another thread queues the
// result and hands it out in Deliver() (Services::Deliver calls it).
namespace Platform {

struct FacebookLoginResult {
    bool Ok = false;
    bool Cancelled = false;
    std::string Error;
    std::string UserId;
    std::string AccessToken;
};

struct FacebookGraphResult {
    bool Ok = false;
    std::string Error;
    std::string Body; // the Graph API's JSON answer
};

class IFacebook {
  public:
    virtual ~IFacebook() = default;
    virtual void Init(std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogIn(const std::vector<std::string>& permissions,
                       std::function<void(const FacebookLoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    // path relative to the Graph API root, e.g. "/me?fields=id,name".
    virtual void GraphGet(const std::string& path, std::function<void(const FacebookGraphResult&)> done) = 0;
    // Told false while the service's own dialog covers the game, true when the
    // game is shown again. Taken by value: the services keep it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void SetGameVisibilityCallback(std::function<void(bool isGameShown)> callback) { (void)callback; }
    // Closes a sign-in dialog that is still open as if the player had cancelled it.
    virtual void CancelLogIn() {}
    // Where a dialog drawn by the service takes its words (the game's display
    // language): the function maps a text key to the text.
    // A sink: implementations that draw dialogs keep it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void SetTextSource(std::function<std::string(const std::string& key)> /*texts*/) {}
    virtual void Deliver() {}
};

struct AppleSignInResult {
    bool Ok = false;
    bool Cancelled = false;
    std::string Error;
    std::string UserId;
    std::string Name;
};

class IAppleSignIn {
  public:
    virtual ~IAppleSignIn() = default;
    virtual bool IsAvailable() const { return true; }
    virtual void SignIn(std::function<void(const AppleSignInResult&)> done) = 0;
    virtual void Deliver() {}
};

} // namespace Platform
