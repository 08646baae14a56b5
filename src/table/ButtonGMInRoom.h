#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// Game masters only: switches the game master's tool in the table's room on
// (type 1) or off (type 0) with "GMTOOLOK#"; any other type sends nothing.
class ButtonGMInRoom : public ButtonComponent {
  public:
    int32_t type = 1;
    void OnClick() override;
};
