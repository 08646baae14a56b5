#pragma once
#include "core/ButtonComponent.h"

class DialogGame;

// The hand-ranking help of the card table. Two panels: `Panel`, the ranking of
// the three-card game with one row per hand level (DialogGame::HelpHighLight,
// row i for level i + 1), and `Panel1Deck`, the rules of the one-card game.
class ButtonHelp1 : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    Engine::Node* Panel1Deck = nullptr;

    void OnClick() override;

    // Builds the help button and both panels on the table.
    static ButtonHelp1* Attach(DialogGame& table);
};
