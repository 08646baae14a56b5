#pragma once
#include "core/ButtonComponent.h"

// The second send button of the table chat, with its own input: the same
// filter and request as the panel's, then the input is cleared; no sound.
class ButtonChat : public ButtonComponent {
  public:
    Engine::TextInput* Label = nullptr;
    void OnClick() override;
};
