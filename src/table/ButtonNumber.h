#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// A key of the raise pad's keypad: 0..9 append a digit, 10 is backspace and
// 11 clears the amount.
class ButtonNumber : public ButtonComponent {
  public:
    int32_t id = 0;
    void OnClick() override;
};
