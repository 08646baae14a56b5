#pragma once
#include "engine/Widgets.h"

// The spinning, pulsing marker beside a winning seat. Copies of the table's
// template animate themselves from creation until the table removes them.
class ItemWinner : public Engine::Component {
  public:
    Engine::Node* Img = nullptr;
    Engine::Node* BG = nullptr;
    void Start() override;
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;
    // The template: a picture tree carrying this component, inactive.
    static Engine::Node* MakeTemplate(Engine::Node* parent);
};
