/*
 * Builds a small notice once and shows it for HideAfter seconds; the timed sequence on the panel
 * is what closes it here.
 */
#include "lobby/DialogFreeBonusNo.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogFreeBonusNo* DialogFreeBonusNo::reference = nullptr;

void DialogFreeBonusNo::Build() {
    Ui::Shade(Panel, 0.35f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("FreeBonusNoTitle"), {580, 250});
    // The cross sits on the gift's lower right corner; neither picture takes presses.
    Ui::Panel(box, "Gift", "icon/gift", {-200, -20}, {96, 96})->RaycastTarget = false;
    Ui::Panel(box, "Cross", "icon/close", {-168, -52}, {48, 48})->RaycastTarget = false;
    Ui::Text(box, "LabelText", Ui::Tr("FreeBonusNoText"), {60, -20}, {380, 110}, 24);
}

void DialogFreeBonusNo::Show() {
    Panel->SetActive(true);
    Engine::Sequences().Start(Panel, "HideFreeBonusNo").Wait(HideAfter).Do([this] {
        Panel->SetActive(false);
    });
}
