#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Starts the Facebook sign-in once per visit of the sign-in screen.
class ButtonLoginFacebook : public ButtonComponent {
  public:
    void OnClick() override;
};
