#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Opens this game's home-edition store page.
class ButtonServerThai : public ButtonComponent {
  public:
    void OnClick() override;
};
