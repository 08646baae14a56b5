#pragma once
#include "core/ButtonComponent.h"

// The action bar's "Check": one press checks and closes the bar.
class ButtonCheck : public ButtonComponent {
  public:
    void OnClick() override;
};
