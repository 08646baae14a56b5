/*
 * Shows a bonus notice that closes by itself. Show makes the panel visible, starts the chip shower
 * and calls Hide at once, which only begins the countdown. HideCompleted runs after HideAfter
 * seconds, hides the panel and clears IsShowing.
 */
#include "core/DialogFreeBonus.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "core/ChipShower.h"

DialogFreeBonus* DialogFreeBonus::reference = nullptr;

void DialogFreeBonus::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* rays = Ui::Panel(Panel, "Rays", "winner/rays", {0, 10}, {640, 640});
    rays->SetColor(Engine::Color(1, 0.85f, 0.35f, 0.55f));
    rays->RaycastTarget = false;
    auto* box = Ui::DialogBox(Panel, Ui::Tr("FreeBonusTitle"), {580, 330});
    Ui::Panel(box, "Stack", "chip/stack", {-150, 25}, {110, 110})->RaycastTarget = false;
    Ui::Panel(box, "Gift", "icon/gift", {150, 30}, {100, 100})->RaycastTarget = false;
    Ui::Text(box, "LabelText", Ui::Tr("FreeBonusText"), {0, 55}, {200, 40}, 22,
             Engine::Color(1, 1, 1, 0.85f));
    LabelChip = Ui::Text(box, "LabelChip", "", {0, -50}, {520, 64}, 46, Engine::Color::Rgb(0xffd75e));
    LabelChip->SetBold(true);
    LabelChip->SetOutline(true);
    Ui::Text(box, "LabelChips", Ui::Tr("Chips"), {0, -105}, {520, 34}, 22, Engine::Color(1, 1, 1, 0.75f));
    Shower = ChipShower::Make(Panel, {1280, 720}, 26);
}

void DialogFreeBonus::Show() {
    // Has to come before Play, whose sequence ends the shower as soon as it finds its node
    // inactive in the hierarchy.
    Panel->SetActive(true);
    IsShowing = true;
    if (Shower) Shower->Play(HideAfter);
    Hide();
}

void DialogFreeBonus::ShowCompleted() {
    IsShowing = true;
    // Begins the countdown without activating the panel or playing the shower.
    Hide();
}

void DialogFreeBonus::Hide() {
    HideEvent();
}

void DialogFreeBonus::HideEvent() {
    Engine::Sequences().Restart(Panel, "HideEvent").Wait(HideAfter).Do([this] { HideCompleted(); });
}

void DialogFreeBonus::HideCompleted() {
    Panel->SetActive(false);
    IsShowing = false;
}
