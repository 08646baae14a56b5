#pragma once
#include <string>

class DialogGame;

namespace Engine {
class Node;
}

// Playing from the keyboard at the table. Each key presses the control it
// stands for, exactly as a pointer press would, and only while that control
// is shown, takes presses and is not covered: F1 or 1 Fold, F2 or 2 Check or
// Call (whichever the bar offers), F3 or 3 Raise, Space shows the cards when
// the choice is offered, C opens the chat. While the raise pad is open the
// digits type into it, Backspace deletes and Enter presses Raise. Nothing
// fires while a text input has the focus: its keys are text.
class TableKeys {
  public:
    // Runs the keys that are down this frame.
    static void Update(DialogGame& table);
    // Puts the key hint badges on the controls.
    static void AddHints(DialogGame& table);
    // A small key tag on the upper left corner of a control (or its lower right).
    static void AddHint(Engine::Node* control, const std::string& key, bool lowerRight = false);

  private:
    static bool Press(Engine::Node* control);
};
