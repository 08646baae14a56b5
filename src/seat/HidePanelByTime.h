#pragma once
#include "engine/Node.h"

// Hides its panel 2 s after StartHide. Each call runs its own timer.
class HidePanelByTime : public Engine::Component {
  public:
    HidePanelByTime() { RunWhenInactive = true; }
    Engine::Node* Panel = nullptr;
    void StartHide();
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;
};
