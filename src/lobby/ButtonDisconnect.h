#pragma once
#include "core/ButtonComponent.h"

// Drops the game-server link.
class ButtonDisconnect : public ButtonComponent {
  public:
    void OnClick() override;
};
