/*
 * Runs a gift's flight across the table and builds the template for it. Move starts two things
 * side by side: a tween that carries Parent to the target, and a sequence on the same node that
 * steps the frames, plays the sound and finally destroys the node.
 */
#include "social/ItemGift.h"
#include "core/GameSound.h"
#include "engine/Scene.h"
#include "social/ButtonItem.h"
#include "social/SocialKinds.h"

void ItemGift::Move(Engine::Vec2 to) {
    PlayFrames();
    if (Parent) Engine::Tweens().Move(Parent, to, Flight);
}

void ItemGift::PlayFrames() {
    Engine::Node* root = Parent;
    if (!root || !Img || ImgState.empty()) return;
    Img->SetSprite(ImgState.front());
    auto& seq = Engine::Sequences().Start(root, "ItemGift");
    // Each change at its own time from the start, so late frames never add up.
    const double start = Engine::Now();
    for (size_t f = 0; f < ImgState.size(); ++f) {
        // The wait is worked out from the due time: frame 2 ends 0.3 s after start, so a step
        // reached at 0.25 s waits only 0.05 s.
        seq.WaitFor([start, f] { return start + static_cast<double>(f + 1) * FrameTime - Engine::Now(); });
        // Frame 5 ends at 6 × 0.1 = 0.6 s, the same as Flight, so the sound falls on the arrival.
        if (f == SocialKinds::GiftImpactFrame) seq.Do([this] { Sound().PlaySoundGift(SoundFX); });
        if (f + 1 < ImgState.size()) seq.Do([this, f] { Img->SetSprite(ImgState[f + 1]); });
    }
    seq.Do([root] { root->Destroy(); });
}

void ItemGift::OnClickItem() {
    ButtonItem::PickGift(ID);
}

std::unique_ptr<Engine::Component> ItemGift::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemGift>();
    c->Parent = map.Remap(Parent);
    c->ID = ID;
    c->Img = map.Remap(Img);
    c->ImgState = ImgState;
    c->SoundFX = SoundFX;
    return c;
}

Engine::Node* ItemGift::MakeTemplate(Engine::Node* parent, int32_t id, std::vector<std::string> frames,
                                     std::string sound) {
    auto* root = parent->Add<Engine::Node>("ItemGift");
    root->SetSize({128, 128});
    root->SetTag("ItemGift");
    auto* img = root->Add<Engine::Picture>("Img");
    img->SetSize({128, 128});
    // The first frame must be read here, before frames is moved into ImgState.
    if (!frames.empty()) img->SetSprite(frames.front());
    auto* gift = root->AddComponent<ItemGift>();
    gift->Parent = root;
    gift->ID = id;
    gift->Img = img;
    gift->ImgState = std::move(frames);
    gift->SoundFX = std::move(sound);
    return root;
}
