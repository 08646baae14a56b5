#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Shares a picture of the game; members only, once per 5 s.
class ButtonShareFB : public ButtonComponent {
  public:
    void OnClick() override;
};
