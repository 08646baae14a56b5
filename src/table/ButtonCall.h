#pragma once
#include "core/ButtonComponent.h"

// The action bar's "Call": one press calls the stake and closes the bar.
class ButtonCall : public ButtonComponent {
  public:
    void OnClick() override;
};
