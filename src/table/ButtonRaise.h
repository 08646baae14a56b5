#pragma once
#include "core/ButtonComponent.h"

// The action bar's "Raise", in two presses: while showdialognumber is set a
// press opens the raise pad; after that each press sends the prepared amount,
// or shows the warning when it does not go above the highest stake.
class ButtonRaise : public ButtonComponent {
  public:
    bool showdialognumber = false;
    void OnClick() override;
};
