#pragma once
#include "core/ButtonComponent.h"

// "Sit anywhere": asks the server for a free seat a quarter of a second after
// the press, if the player holds more chips than the room's stake.
class ButtonSitNow : public ButtonComponent {
  public:
    void OnClick() override;
};
