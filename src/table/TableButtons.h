#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <vector>

// A leave-the-room control without a sound of its own; unlike the table's own
// leave button it leaves the stand and leave buttons as they are. Ignored
// while the seats turn back.
class ButtonBacktoLobby : public ButtonComponent {
  public:
    void OnClick() override;
};

// The action bar's "Call": one press calls the stake and closes the bar.
class ButtonCall : public ButtonComponent {
  public:
    void OnClick() override;
};

// The action bar's "Check": one press checks and closes the bar.
class ButtonCheck : public ButtonComponent {
  public:
    void OnClick() override;
};

// A chip of the raise pad: adds its value to the entered amount; the chip
// with id -1 clears the amount.
class ButtonChip : public ButtonComponent {
  public:
    int32_t id = 0;
    void OnClick() override;
};

// The last remaining player's choice to keep their cards hidden; the answer goes to the server
// a quarter of a second after the press, then the choice closes.
class ButtonCloseDeck : public ButtonComponent {
  public:
    void OnClick() override;
};

// The action bar's "Fold": one press folds and closes the bar.
class ButtonFold : public ButtonComponent {
  public:
    void OnClick() override;
};

// Game masters only: switches the game master's tool in the table's room on
// (type 1) or off (type 0) with "GMTOOLOK#"; any other type sends nothing.
class ButtonGMInRoom : public ButtonComponent {
  public:
    int32_t type = 1;
    void OnClick() override;
};

// Game masters only: asks the game server for the table's result
// ("GMRESULT#" with the table's room and class).
class ButtonGMResult : public ButtonComponent {
  public:
    void OnClick() override;
};

// A key of the raise pad's keypad: 0..9 append a digit, 10 is backspace and
// 11 clears the amount.
class ButtonNumber : public ButtonComponent {
  public:
    int32_t id = 0;
    void OnClick() override;
};

// Switches between two groups of pad objects: Mode 1 shows Mode1 and hides
// Mode2, any other mode the reverse.
class ButtonNumberMode : public ButtonComponent {
  public:
    int32_t Mode = 1;
    std::vector<Engine::Node*> Mode1;
    std::vector<Engine::Node*> Mode2;
    void OnClick() override;
};

// The table's show-my-card control of the one-card game: shown while the
// local seat's own show button is, it asks the server to turn the local
// player's card up for the whole table ("ROOMSHOW1DECK#").
class ButtonOpen1Deck : public ButtonComponent {
  public:
    void OnClick() override;
};

// The last remaining player's choice to show their cards to the table; the answer goes to the server
// a quarter of a second after the press, then the choice closes.
class ButtonOpenDeck : public ButtonComponent {
  public:
    void OnClick() override;
};

// A choice of the game-type chooser: sends its GameType.
class ButtonSendGameType : public ButtonComponent {
  public:
    int32_t GameType = 1;
    void OnClick() override;
};

// "Sit anywhere": asks the server for a free seat a quarter of a second after
// the press, if the player holds more chips than the room's stake.
class ButtonSitNow : public ButtonComponent {
  public:
    void OnClick() override;
};

// A sit button for one fixed seat: asks for seat Position a quarter of a
// second after the press, if the player holds more chips than the room's stake.
class ButtonSitPosition : public ButtonComponent {
  public:
    int32_t Position = 0;
    void OnClick() override;
};

// A stand-up control without a sound of its own; ignored while the seats turn
// back after the player left a seat.
class ButtonStand : public ButtonComponent {
  public:
    void OnClick() override;
};
