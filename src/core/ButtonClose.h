#pragma once
#include "core/ButtonComponent.h"

// Closes the panel it is set up with.
class ButtonClose : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
