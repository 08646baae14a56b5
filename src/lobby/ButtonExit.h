#pragma once
#include "core/ButtonComponent.h"

// Drops the game-server link and ends the application at once.
class ButtonExit : public ButtonComponent {
  public:
    void OnClick() override;
};
