#pragma once
#include "core/ButtonComponent.h"

// Opens the rules document.
class ButtonDocument : public ButtonComponent {
  public:
    void OnClick() override;
};
