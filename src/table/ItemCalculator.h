#pragma once
#include "engine/Node.h"

// The raise pad's two faces, chips and keypad, and the tabs that switch them.
class ItemCalculator : public Engine::Component {
  public:
    ItemCalculator() { RunWhenInactive = true; }
    Engine::Node* Panel = nullptr;
    Engine::Node* NumberPanel = nullptr;
    Engine::Node* ChipPanel = nullptr;
    Engine::Node* NumberPanelSelected = nullptr;
    Engine::Node* ChipPanelSelected = nullptr;

    void OnClickNumberPanel();
    void OnClickChipPanel();
    void Hide();
};
