#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// A choice of the game-type chooser: sends its GameType.
class ButtonSendGameType : public ButtonComponent {
  public:
    int32_t GameType = 1;
    void OnClick() override;
};
