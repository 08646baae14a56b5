#pragma once
#include "engine/Widgets.h"

#include <string>
#include <vector>

// An emotion over a seat: its frames shown 0.5 s each, twice through, then
// it removes itself (an emotion of k frames lasts k seconds). Tag "ItemEmotion".
class ItemEmotion : public Engine::Component {
  public:
    static constexpr float FrameTime = 0.5f;
    static constexpr int Rounds = 2;

    Engine::Picture* Img = nullptr;
    std::vector<std::string> Emo; // frame sprites

    // Starts the animation; called once the copy is placed.
    void Play();
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

    static Engine::Node* MakeTemplate(Engine::Node* parent, std::vector<std::string> frames);
};
