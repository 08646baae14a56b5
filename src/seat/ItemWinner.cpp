/*
 * Builds the winner marker's template and animates each copy: Clone points the copy at its own
 * pictures, then Start pulses the badge while SpinSteps turns the rays.
 */
#include "seat/ItemWinner.h"
#include "engine/Scene.h"
#include "seat/SpinSteps.h"

void ItemWinner::Start() {
    auto& tw = Engine::Tweens();
    if (!Img) return;
    Img->SetScale(0.8f);
    auto seq = tw.Sequence(Img);
    // Target scales of 0.5 s each, 3 s in all, ending at the starting 0.8 so the badge does not
    // jump.
    const float steps[] = {1, 0.5f, 1, 0.5f, 1, 0.8f};
    for (float s : steps)
        seq.Append(tw.Scale(Img, s, 0.5f).SetEase(Engine::Ease::Linear));
}

std::unique_ptr<Engine::Component> ItemWinner::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemWinner>();
    // Without the remap the copy would still point at the template's pictures and pulse those.
    c->Img = map.Remap(Img);
    c->BG = map.Remap(BG);
    return c;
}

Engine::Node* ItemWinner::MakeTemplate(Engine::Node* parent) {
    auto* root = parent->Add<Engine::Node>("ItemWinnerPrefab");
    root->SetSize({160, 160});
    auto* bg = root->Add<Engine::Picture>("BG");
    bg->SetSprite("winner/rays");
    bg->SetSize({170, 170});
    bg->SetColor(Engine::Color(1, 0.85f, 0.3f, 0.85f));
    bg->AddComponent<SpinSteps>(); // a full turn every 8 s
    auto* img = root->Add<Engine::Picture>("Img");
    img->SetSprite("winner/badge");
    img->SetSize({110, 110});
    auto* w = root->AddComponent<ItemWinner>();
    w->BG = bg;
    w->Img = img;
    root->SetActive(false);
    return root;
}
