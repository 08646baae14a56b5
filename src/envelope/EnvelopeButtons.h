#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// Opens the red-envelope link (the profile screen's button).
class ButtonAngPoa : public ButtonComponent {
  public:
    void OnClick() override;
};

// Chooses the class `type` (50, 90, 100, 150, 300, 500 or 1000).
class ButtonAngPoaType : public ButtonComponent {
  public:
    int32_t type = 0;
    void OnClick() override;
};

// Picks the envelope `id` (1 to 5).
class ButtonAngPoaCard : public ButtonComponent {
  public:
    int32_t id = 0;
    void OnClick() override;
};

// Closes the draw.
class ButtonCloseAngPoa : public ButtonComponent {
  public:
    void OnClick() override;
};
