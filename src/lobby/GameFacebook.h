#pragma once
#include "engine/Node.h"
#include "platform/Social.h"

#include <cstdint>
#include <string>

// Facebook sign-in on top of the platform's social service: initialise, sign
// in with "public_profile", read "/me" and open the game-server link with the
// profile's id and name.
class GameFacebook : public Engine::Component {
  public:
    static GameFacebook* reference;
    GameFacebook() {
        reference = this;
        RunWhenInactive = true;
    }
    ~GameFacebook() override {
        if (reference == this) reference = nullptr;
    }
    std::string FacebookID;
    std::string FacebookName;
    static inline bool IsAuntificated = false;
    std::string logfacebook;

    void Connect();
    void Login();
    void OnInitComplete();
    // Runs the game clock while the game is shown, stops it under the
    // service's dialog.
    void OnHideUnity(bool isGameShown);
    void OnLogin(const Platform::FacebookLoginResult& result);
    void GetProfile();
    void OnGetProfile(const Platform::FacebookGraphResult& result);
    void Disconnect();
    void Reset() {
        FacebookID.clear();
        FacebookName.clear();
    }

    void GetScore();
    void PostScore(int64_t money);
    void PostCallBack(const Platform::FacebookGraphResult& result);

  private:
    void RequestLogIn();
    // A sign-in that was cancelled or failed: the provider buttons work again.
    void SignInAbandoned();
    void SetWaitingText(const std::string& text);
};
