/*
 * Switches a panel off three seconds after being asked, and lets a cloned component control its
 * own copy's panel.
 */
#include "seat/PanelMoney.h"
#include "engine/Scene.h"

void PanelMoney::StartHide() {
    Engine::Sequences().Restart(GetNode(), "StartHide").Wait(3).Do([this] {
        if (Panel) Panel->SetActive(false);
    });
}

std::unique_ptr<Engine::Component> PanelMoney::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<PanelMoney>();
    c->Panel = map.Remap(Panel);
    return c;
}
