#pragma once
#include "core/ButtonComponent.h"

// Hides the panel it is set up with.
class ButtonHideDialog : public ButtonComponent {
  public:
    Engine::Node* panel = nullptr;
    void OnClick() override;
};
