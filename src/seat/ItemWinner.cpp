#include "seat/ItemWinner.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

void ItemWinner::Start() {
    auto& tw = Engine::Tweens();
    if (BG) tw.Rotate(BG, BG->Rotation() - 360, 8).SetEase(Engine::Ease::Linear).SetLoops(-1);
    if (!Img) return;
    Img->SetScale(0.8f);
    auto seq = tw.Sequence(Img);
    const float steps[] = {1, 0.5f, 1, 0.5f, 1, 0.8f};
    for (float s : steps)
        seq.Append(tw.Scale(Img, s, 0.5f).SetEase(Engine::Ease::Linear));
}

std::unique_ptr<Engine::Component> ItemWinner::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemWinner>();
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
    auto* img = root->Add<Engine::Picture>("Img");
    img->SetSprite("winner/badge");
    img->SetSize({110, 110});
    // The gain of a seat other than the player's, over the marker's top.
    auto* amount = root->Add<Engine::Picture>("Amount");
    amount->SetColor(Engine::Color(0.05f, 0.03f, 0.02f, 0.88f));
    amount->SetRadius(16);
    amount->SetSize({150, 34});
    amount->SetLocalPosition({0, 72});
    auto* label = amount->Add<Engine::Label>("LabelAmount");
    label->SetSize({144, 30});
    label->SetFontSize(22);
    label->SetBold(true);
    label->SetOutline(true);
    label->SetColor(Engine::Color::Rgb(0xffd34d));
    amount->SetActive(false);
    auto* w = root->AddComponent<ItemWinner>();
    w->BG = bg;
    w->Img = img;
    root->SetActive(false);
    return root;
}
