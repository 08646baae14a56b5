#pragma once
#include "core/Screen.h"

class DialogProfile : public LobbyPanel {
  public:
    static DialogProfile* reference;
    DialogProfile() { reference = this; }
    ~DialogProfile() override {
        if (reference == this) reference = nullptr;
    }
    // Redraws the profile from GameManager after "USERINFO2".
    void UpdateUserInfo2() {}

  protected:
    void Build() override;
};
