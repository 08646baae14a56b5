/*
 * Plays an emotion as a timed run of sprites on a placed copy, then destroys the node that carries
 * it. MakeTemplate stores the frame names and the image, Clone carries them to a copy, and Play
 * schedules the whole run at once.
 */
#include "social/ItemEmotion.h"
#include "engine/Scene.h"

void ItemEmotion::Play() {
    Engine::Node* root = GetNode();
    if (!root || !Img || Emo.empty()) return;
    Img->SetSprite(Emo.front());
    auto& seq = Engine::Sequences().Start(root, "ItemEmotion");
    // Each change at its own time from the start, so late frames never add up.
    const double start = Engine::Now();
    int shown = 0;
    // With two frames the sprite changes at 0.5, 1.0 and 1.5 s and the node goes at 2.0 s; the
    // first frame is already set, so its change is skipped.
    for (int round = 0; round < Rounds; ++round)
        for (size_t f = 0; f < Emo.size(); ++f) {
            if (shown > 0) seq.Do([this, f] { Img->SetSprite(Emo[f]); });
            ++shown;
            seq.WaitFor([start, shown] { return start + shown * FrameTime - Engine::Now(); });
        }
    seq.Do([root] { root->Destroy(); });
}

std::unique_ptr<Engine::Component> ItemEmotion::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemEmotion>();
    c->Img = map.Remap(Img);
    c->Emo = Emo;
    return c;
}

Engine::Node* ItemEmotion::MakeTemplate(Engine::Node* parent, std::vector<std::string> frames) {
    auto* root = parent->Add<Engine::Node>("ItemEmotion");
    root->SetSize({120, 120});
    root->SetTag("ItemEmotion");
    auto* img = root->Add<Engine::Picture>("Img");
    img->SetSize({120, 120});
    if (!frames.empty()) img->SetSprite(frames.front());
    auto* item = root->AddComponent<ItemEmotion>();
    item->Img = img;
    item->Emo = std::move(frames);
    return root;
}
