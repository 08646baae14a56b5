#pragma once
#include "core/ButtonComponent.h"

// Closes the sign-in screen's account-in-use notice.
class ButtonUserActivating : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
