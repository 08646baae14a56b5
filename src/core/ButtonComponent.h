#pragma once
#include "engine/Widgets.h"

// A control with one click handler: attached to a Button node, it becomes
// that button's OnClick.
class ButtonComponent : public Engine::Component {
  public:
    virtual void OnClick() = 0;
    void OnAttached() override {
        if (auto* b = dynamic_cast<Engine::Button*>(GetNode())) b->OnClick = [this] { OnClick(); };
    }
};
