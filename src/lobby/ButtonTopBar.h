#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// Asks the top bar for lobby panel Type (see DialogTopBar::SetActiveDialog).
class ButtonTopBar : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
};
