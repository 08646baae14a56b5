#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// As ButtonLogin, without the waiting indicator.
class ButtonLoginTest : public ButtonComponent {
  public:
    std::string id;
    std::string namefb;
    void OnClick() override;
};
