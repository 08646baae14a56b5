#pragma once
#include "core/ButtonComponent.h"

// Sends the top-up code typed into InputSMS to the game server; nothing is
// checked and no answer is awaited.
class ButtonSMS : public ButtonComponent {
  public:
    Engine::TextInput* InputSMS = nullptr;
    void OnClick() override;
};
