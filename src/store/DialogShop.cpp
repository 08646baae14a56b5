#include "store/DialogShop.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "platform/Log.h"

DialogShop* DialogShop::reference = nullptr;

void DialogShop::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Shop"), {1000, 560});
    (void)box;

    // Beside the shop's panel, above the sign-in screen.
    PanelReStart = Panel->Parent()->Add<Engine::Node>("PanelReStart");
    PanelReStart->SetSize({1280, 720});
    Ui::Shade(PanelReStart, 0.45f);
    auto* notice = Ui::DialogBox(PanelReStart, Ui::Tr("ReStartTitle"), {600, 260});
    Ui::Panel(notice, "Coin", "chip/stack", {-215, -20}, {90, 90})->RaycastTarget = false;
    Ui::Text(notice, "LabelText", Ui::Tr("ReStartText"), {50, -20}, {420, 120}, 23);
    PanelReStart->SetActive(false);
}

void DialogShop::StartHide(Engine::Node* panel) {
    if (!panel) return;
    Engine::Sequences().Start(panel, "StartHide").Wait(3).Do([panel] { panel->SetActive(false); });
}

void DialogShop::ShowRestartNotice() {
    if (!PanelReStart) return;
    PanelReStart->SetActive(true);
    PanelReStart->SetAsLastSibling();
    StartHide(PanelReStart);
}

void DialogShop::Purchase(const std::string& sku) {
    Platform::Log::Write("DialogShop::Purchase " + sku);
}
