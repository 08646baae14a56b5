#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Closes the server-offline notice and opens the fan page.
class ButtonServerOffline : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
