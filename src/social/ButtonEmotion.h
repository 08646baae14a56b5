#pragma once
#include "core/ButtonComponent.h"

// Opens the emotion palette while the player is seated.
class ButtonEmotion : public ButtonComponent {
  public:
    void OnClick() override;
};
