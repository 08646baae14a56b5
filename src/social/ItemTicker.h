#pragma once
#include "engine/Widgets.h"

// A sticker over a seat: it pulses three times and shrinks away, and is
// removed 3.5 s after it starts. Tag "ItemTicker".
class ItemTicker : public Engine::Component {
  public:
    static constexpr float Life = 3.5f;

    Engine::Picture* Img = nullptr;

    // Starts the pulse: one linear sequence on Img.
    void SetPic();
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

    static Engine::Node* MakeTemplate(Engine::Node* parent, const std::string& sprite);
};
