#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// One emotion of the palette; ID is the emotion's number (its place + 1).
class ButtonIconEmotion : public ButtonComponent {
  public:
    int32_t ID = 0;
    void OnClick() override;
};
