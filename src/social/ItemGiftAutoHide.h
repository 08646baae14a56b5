#pragma once
#include "engine/Node.h"

#include <string>

// A sound effect that artwork carries: it plays its clip on a channel of its
// own as soon as it is in the scene, and removes its object 2 s later.
class ItemGiftAutoHide : public Engine::Component {
  public:
    static constexpr float Life = 2.0f;

    Engine::Node* Parent = nullptr;
    std::string SoundFX;
    int Sound = -1; // its own sound channel
    float mTimer = 0;

    void OnAttached() override;
    void Update() override;
    double NextDue() const override { return static_cast<double>(mTimer) + Life; }
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;
};
