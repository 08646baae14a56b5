#pragma once
#include "engine/Node.h"

// Hides its panel 3 s after StartHide. Each call runs its own timer.
class PanelMoney : public Engine::Component {
  public:
    PanelMoney() { RunWhenInactive = true; }
    Engine::Node* Panel = nullptr;
    void StartHide();
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;
};
