/*
 * Shows the win banner with its amount over turning rays and takes it down after five seconds.
 * Build must run before Show, which uses the label and rays it creates.
 */
#include "seat/PanelWinner.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "seat/SpinSteps.h"

PanelWinner* PanelWinner::reference = nullptr;

void PanelWinner::Build() {
    BG = Ui::Panel(Panel, "BG", "winner/rays", {0, 30}, {620, 620});
    BG->SetColor(Engine::Color(1, 0.9f, 0.5f, 0.8f));
    // Rays and banner ignore pointer hits, so they do not block what lies beneath.
    static_cast<Engine::Picture*>(BG)->RaycastTarget = false;
    auto* spin = BG->AddComponent<SpinSteps>(); // a full turn every 8 s
    // The rays stand still until Show enables them.
    spin->Enabled = false;
    auto* banner = Ui::Panel(Panel, "Banner", "winner/banner", {0, 20}, {640, 220});
    banner->RaycastTarget = false;
    auto* title = Ui::Text(banner, "LabelWinner", Ui::Tr("Winner"), {0, 38}, {560, 70}, 52,
                           Engine::Color::Rgb(0xfff1b8));
    title->SetBold(true);
    title->SetOutline(true);
    LableMoney = Ui::Text(banner, "LableMoney", "+0", {0, -38}, {560, 70}, 46, Engine::Color::Rgb(0xffd84a));
    LableMoney->SetBold(true);
    LableMoney->SetOutline(true);
}

void PanelWinner::Show(int64_t money) {
    Panel->SetActive(true);
    IsShowing = true;
    LableMoney->SetText("+" + ConvertMoney(money));
    // Rays turn a full circle every 8 s for as long as the banner lives.
    Engine::Tweens().Kill(BG);
    // Each showing starts the rays from the same angle; if the spin component is absent, the
    // banner still appears, just without turning.
    BG->SetRotation(0);
    if (auto* spin = BG->GetComponent<SpinSteps>()) {
        spin->Enabled = true;
        spin->Restart();
    }
    // Closing goes through Hide so that IsShowing drops together with the panel.
    Engine::Sequences().Restart(Panel, "PanelWinner").Wait(5).Do([this] { Hide(); });
}

void PanelWinner::Hide() {
    Panel->SetActive(false);
    IsShowing = false;
}
