#pragma once
#include "core/ButtonComponent.h"

// A stand-up control without a sound of its own; ignored while the seats turn
// back after the player left a seat.
class ButtonStand : public ButtonComponent {
  public:
    void OnClick() override;
};
