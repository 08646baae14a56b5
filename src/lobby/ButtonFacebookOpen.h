#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Opens a ranking row's player on Facebook in the system browser.
class ButtonFacebookOpen : public ButtonComponent {
  public:
    // The identity of the row the button sits on.
    std::string FacebookId;
    void OnClick() override;
};
