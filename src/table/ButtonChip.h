#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// A chip of the raise pad: adds its value to the entered amount; the chip
// with id -1 clears the amount.
class ButtonChip : public ButtonComponent {
  public:
    int32_t id = 0;
    void OnClick() override;
};
