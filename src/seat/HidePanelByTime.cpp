/*
 * Hides a panel after a two-second wait run by the engine's sequences.
 */
#include "seat/HidePanelByTime.h"
#include "engine/Scene.h"

// Panel is read when the wait ends, and a null one is skipped.
void HidePanelByTime::StartHide() {
    Engine::Sequences().Restart(GetNode(), "StartHide").Wait(2).Do([this] {
        if (Panel) Panel->SetActive(false);
    });
}

std::unique_ptr<Engine::Component> HidePanelByTime::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<HidePanelByTime>();
    c->Panel = map.Remap(Panel);
    return c;
}
