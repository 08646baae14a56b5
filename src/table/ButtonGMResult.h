#pragma once
#include "core/ButtonComponent.h"

// Game masters only: asks the game server for the table's result
// ("GMRESULT#" with the table's room and class).
class ButtonGMResult : public ButtonComponent {
  public:
    void OnClick() override;
};
