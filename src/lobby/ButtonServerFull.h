/*
 * A press control that only hides the node assigned to it.
 */
#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Closes the server-full notice.
class ButtonServerFull : public ButtonComponent {
  public:
    // MakeNotice sets it; null is allowed.
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
