#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// The old-version notice's button: leaves for the store page and ends the game.
class ButtonUpdateVersion : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
