#pragma once
#include "core/ButtonComponent.h"

// Hides the lobby panels, says goodbye to the server and returns to the sign-in screen a second later.
class ButtonBackHome : public ButtonComponent {
  public:
    void OnClick() override;
};
