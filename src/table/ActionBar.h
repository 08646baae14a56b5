#pragma once
#include "engine/Node.h"

#include <cstdint>
#include <string>

class DialogGame;

// The local player's action bar: Call, Check, Fold and Raise with the raise
// pad and its warning, and the last remaining player's show-or-keep choice.
// The nodes belong to the table; this wires their controls and holds the rules
// that open and close the bar.
class ActionBar {
  public:
    // Chip values of the raise pad's two chip rows.
    static constexpr int32_t SmallChips[5] = {100, 500, 1'000, 5'000, 10'000};
    static constexpr int32_t LargeChips[5] = {50'000, 100'000, 500'000, 1'000'000, 10'000'000};

    // Attaches the controls to the table's action-bar nodes and lays out the pad.
    static void Build(DialogGame& table);

    // A turn of the local player starts: `choice` 0 offers Check, 1 Call (any
    // other value leaves both as they are); `raise` 1 offers Raise with the pad.
    static void OnTurnStart(DialogGame& table, int32_t choice, int32_t raise);

    // The amount to call on the Call button, from the turn's stakes.
    static void ShowCallAmount(DialogGame& table);
    // The one-card game's warning in the raise pad: a stake made while the card
    // is face down counts twice, and `amount` doubled would take every chip.
    static void ShowAllInWarning(DialogGame& table, int64_t amount);

    // Call, Check or Fold: closes the bar and sends the action with amount 0.
    static void SendAction(const std::string& word);

    // The show-or-keep answer, sent a quarter of a second after the press.
    static void AnswerRemainOne(Engine::Node* owner, bool isshow);

  private:
    static void BuildPad(DialogGame& table);
};
