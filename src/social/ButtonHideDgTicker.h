#pragma once
#include "core/ButtonComponent.h"

// Closes the sticker palette.
class ButtonHideDgTicker : public ButtonComponent {
  public:
    void OnClick() override;
};
