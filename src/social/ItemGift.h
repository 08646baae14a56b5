#pragma once
#include "engine/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

// A gift on its way from one seat to another: its frames change every 0.1 s
// while it flies (0.6 s); when frame 5 has shown, the gift's sound plays on
// the second effect channel, and after the last frame it removes itself. A
// gift of k frames lasts k × 0.1 s; one of fewer than six frames is silent.
// Tag "ItemGift".
class ItemGift : public Engine::Component {
  public:
    static constexpr float FrameTime = 0.1f;
    static constexpr float Flight = 0.6f;

    Engine::Node* Parent = nullptr;
    int32_t ID = 0;
    Engine::Picture* Img = nullptr;
    std::vector<std::string> ImgState; // frame sprites
    std::string SoundFX;

    // Starts the frames and the flight to a point (world space).
    void Move(Engine::Vec2 to);
    // A gift button showing this gift: picks it for the player on the information panel.
    void OnClickItem();
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

    static Engine::Node* MakeTemplate(Engine::Node* parent, int32_t id, std::vector<std::string> frames,
                                      std::string sound);

  private:
    void PlayFrames();
};
