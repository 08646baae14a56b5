#pragma once
#include "core/ButtonComponent.h"

// The table's show-my-card control of the one-card game: shown while the
// local seat's own show button is, it asks the server to turn the local
// player's card up for the whole table ("ROOMSHOW1DECK#").
class ButtonOpen1Deck : public ButtonComponent {
  public:
    void OnClick() override;
};
