#pragma once
#include "core/ButtonComponent.h"

// Opens the sticker palette while the player is seated.
class ButtonTicker2 : public ButtonComponent {
  public:
    void OnClick() override;
};
