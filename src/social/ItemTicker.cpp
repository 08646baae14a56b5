/*
 * Pulses a sticker by scaling its image and removes the node on a separate timer. MakeTemplate
 * builds the image, Clone points a copy at its own, and SetPic starts both the scaling and the
 * timer.
 */
#include "social/ItemTicker.h"
#include "engine/Scene.h"

void ItemTicker::SetPic() {
    Engine::Node* root = GetNode();
    if (!root || !Img) return;
    auto& tw = Engine::Tweens();
    Img->SetScale(0.8f);
    // 0-0.3 s up to 1, down to 0.5, up, down, up (each 0.3 s), then 1.0 s down to nothing.
    struct Step {
        float To, Seconds;
    };
    static constexpr Step kSteps[] = {{1, 0.3f}, {0.5f, 0.3f}, {1, 0.3f}, {0.5f, 0.3f}, {1, 0.3f}, {0, 1.0f}};
    auto seq = tw.Sequence(Img);
    for (const Step& s : kSteps)
        seq.Append(tw.Scale(Img, s.To, s.Seconds).SetEase(Engine::Ease::Linear));
    // The steps add up to 5 * 0.3 + 1.0 = 2.5 s, so the image stays at scale zero for the last
    // second before the node goes.
    Engine::Sequences().Start(root, "ItemTicker").Wait(Life).Do([root] { root->Destroy(); });
}

std::unique_ptr<Engine::Component> ItemTicker::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemTicker>();
    c->Img = map.Remap(Img);
    return c;
}

Engine::Node* ItemTicker::MakeTemplate(Engine::Node* parent, const std::string& sprite) {
    auto* root = parent->Add<Engine::Node>("ItemTicker");
    root->SetSize({150, 150});
    root->SetTag("ItemTicker");
    auto* img = root->Add<Engine::Picture>("Img");
    img->SetSize({150, 150});
    img->SetSprite(sprite);
    root->AddComponent<ItemTicker>()->Img = img;
    return root;
}
