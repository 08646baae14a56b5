#pragma once
#include "core/ButtonComponent.h"

// The last remaining player's choice to show their cards to the table; the answer goes to the server
// a quarter of a second after the press, then the choice closes.
class ButtonOpenDeck : public ButtonComponent {
  public:
    void OnClick() override;
};
