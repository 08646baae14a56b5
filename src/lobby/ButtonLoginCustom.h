#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Signs in with an identity typed into two inputs.
class ButtonLoginCustom : public ButtonComponent {
  public:
    Engine::TextInput* id = nullptr;
    Engine::TextInput* namefb = nullptr;
    void OnClick() override;
};
