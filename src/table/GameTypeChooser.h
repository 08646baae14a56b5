#pragma once

class DialogGame;

// Lays out the table's game-type panels: the chooser with its countdown and
// four choices, the waiting notice, the result panel and the table labels.
class GameTypeChooser {
  public:
    // The types a chooser may pick, in button order.
    static constexpr int ChoiceTypes[4] = {1, 2, 4, 5};
    static void Build(DialogGame& table);
};
