#pragma once
#include "engine/Node.h"

#include <string>

// Facebook sign-in on top of the platform's social service.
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
    void Disconnect();
    void Reset() {
        FacebookID.clear();
        FacebookName.clear();
    }
};
