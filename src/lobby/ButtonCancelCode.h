#pragma once
#include "core/ButtonComponent.h"

// Closes the bonus-code entry.
class ButtonCancelCode : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
