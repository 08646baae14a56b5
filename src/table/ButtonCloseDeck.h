#pragma once
#include "core/ButtonComponent.h"

// The last remaining player's choice to keep their cards hidden; the answer goes to the server
// a quarter of a second after the press, then the choice closes.
class ButtonCloseDeck : public ButtonComponent {
  public:
    void OnClick() override;
};
