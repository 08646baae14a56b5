#pragma once
#include "core/ButtonComponent.h"

// Opens the bonus-code entry with "0" in the field.
class ButtonBonus : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    Engine::TextInput* InputCode = nullptr;
    void OnClick() override;
};
