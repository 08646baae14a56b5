#pragma once
#include "core/ButtonComponent.h"

// Closes the emotion palette.
class ButtonHide : public ButtonComponent {
  public:
    void OnClick() override;
};
