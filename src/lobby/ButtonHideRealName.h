#pragma once
#include "core/ButtonComponent.h"

// A second control of the name-hiding setting: flips it and plays the pop-up
// cue (the profile's switch is not redrawn).
class ButtonHideRealName : public ButtonComponent {
  public:
    void OnClick() override { OnChangeToggle(); }
    void OnChangeToggle();
};
