#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <vector>

// Switches between two groups of pad objects: Mode 1 shows Mode1 and hides
// Mode2, any other mode the reverse.
class ButtonNumberMode : public ButtonComponent {
  public:
    int32_t Mode = 1;
    std::vector<Engine::Node*> Mode1;
    std::vector<Engine::Node*> Mode2;
    void OnClick() override;
};
