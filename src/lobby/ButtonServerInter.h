#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Opens the store page of sibling game 0 or 1.
class ButtonServerInter : public ButtonComponent {
  public:
    int32_t ButtonType = 0;
    void OnClick() override;
};
