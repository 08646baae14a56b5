#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// One sticker of the palette; ID is the sticker's number (its place + 1).
class ButtonTicker : public ButtonComponent {
  public:
    int32_t ID = 0;
    void OnClick() override;
};
