/*
 * Builds a small notice with a ticked gift and shows it for HideAfter seconds, the timed sequence
 * on the panel doing the closing.
 */
#include "lobby/DialogFreeBonusReady.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogFreeBonusReady* DialogFreeBonusReady::reference = nullptr;

void DialogFreeBonusReady::Build() {
    Ui::Shade(Panel, 0.35f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("FreeBonusReadyTitle"), {580, 250});
    Ui::Panel(box, "Gift", "icon/gift", {-200, -20}, {96, 96})->RaycastTarget = false;
    // Offset by 32 each way from the gift, so it covers its lower right corner.
    Ui::Panel(box, "Check", "icon/check", {-168, -52}, {48, 48})->RaycastTarget = false;
    Ui::Text(box, "LabelText", Ui::Tr("FreeBonusReadyText"), {60, -20}, {380, 110}, 24);
}

void DialogFreeBonusReady::Show() {
    Panel->SetActive(true);
    Engine::Sequences().Start(Panel, "HideFreeBonus").Wait(HideAfter).Do([this] { Panel->SetActive(false); });
}
