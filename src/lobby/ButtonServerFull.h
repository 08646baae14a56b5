#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Closes the sign-in screen's server-full or server-shutdown notice.
class ButtonServerFull : public ButtonComponent {
  public:
    // MakeNotice sets it; null is allowed.
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
