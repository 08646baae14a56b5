#pragma once
#include "core/ButtonComponent.h"

// Sends the typed bonus code (an empty one or "0" is not sent and the entry
// stays open), puts "0" back and closes the entry. The web service's answer
// opens one of the bonus dialogs later.
class ButtonEnterCode : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    Engine::TextInput* InputCode = nullptr;
    void OnClick() override;
};
