#include "core/Game.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace Game {

void Build(Engine::Scene& scene) {
    // Temporary sign-in placeholder until the screens land.
    auto* logo = scene.Root()->Add<Engine::Picture>("DialogLogoGame");
    logo->SetSize({1280, 720});
    logo->SetColor(Engine::Color::Rgb(0x0b3d2e));
    auto* title = logo->Add<Engine::Label>("LabelTitle");
    title->SetText("harlowpine");
    title->SetFontSize(64);
    title->SetSize({800, 100});
    title->SetLocalPosition({0, 120});
    auto* guest = logo->Add<Engine::Button>("ButtonLoginGuest");
    guest->SetSprite("button_green");
    guest->SetSize({300, 80});
    guest->SetLocalPosition({0, -120});
    auto* gl = guest->Add<Engine::Label>("Label");
    gl->SetText("เล่นเป็นผู้เยี่ยมชม");
    gl->SetSize({280, 60});
    gl->SetFontSize(28);
}

} // namespace Game
