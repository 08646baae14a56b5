#pragma once
#include "core/ButtonComponent.h"

// The action bar's "Fold": one press folds and closes the bar.
class ButtonFold : public ButtonComponent {
  public:
    void OnClick() override;
};
