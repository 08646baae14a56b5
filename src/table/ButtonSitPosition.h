#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// A sit button for one fixed seat: asks for seat Position a quarter of a
// second after the press, if the player holds more chips than the room's stake.
class ButtonSitPosition : public ButtonComponent {
  public:
    int32_t Position = 0;
    void OnClick() override;
};
