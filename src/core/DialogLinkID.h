#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

// The account-link dialog: a game account name and pass phrase for "LINKID".
class DialogLinkID : public PlainDialog {
  public:
    static DialogLinkID* reference;
    DialogLinkID() { reference = this; }
    ~DialogLinkID() override {
        if (reference == this) reference = nullptr;
    }
    Engine::TextInput* InputID = nullptr;
    Engine::TextInput* InputPassword = nullptr;

  protected:
    void Build() override;
};
