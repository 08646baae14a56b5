/*
 * Shows the free-chips notice and takes it down by timer. Show runs straight into Hide, which
 * merely schedules HideCompleted, so IsShowing stays true for the 3 s in between.
 */
#include "lobby/DialogFreeMoney.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "core/ChipShower.h"

DialogFreeMoney* DialogFreeMoney::reference = nullptr;

void DialogFreeMoney::Build() {
    Ui::Shade(Panel, 0.35f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("FreeMoneyTitle"), {560, 300});
    Ui::Panel(box, "Coin", "chip/stack", {0, 40}, {96, 96});
    // Starts empty, and Show does not fill it: the amount has to be set from outside.
    Label1 = Ui::Text(box, "Label1", "", {0, -40}, {480, 60}, 40, Engine::Color(1, 0.85f, 0.2f, 1));
    Ui::Text(box, "LabelText", Ui::Tr("FreeMoneyText"), {0, -95}, {480, 40}, 22);
    Shower = ChipShower::Make(Panel, {1280, 720}, 22);
}

void DialogFreeMoney::Show() {
    Panel->SetActive(true);
    IsShowing = true;
    // The shower is given the same 3 as the wait in Hide.
    if (Shower) Shower->Play(3);
    Hide();
}

void DialogFreeMoney::ShowCompleted() {
    IsShowing = true;
    Hide();
}

void DialogFreeMoney::Hide() {
    Engine::Sequences().Restart(Panel, "HideEvent").Wait(3).Do([this] { HideCompleted(); });
}

void DialogFreeMoney::HideCompleted() {
    Panel->SetActive(false);
    IsShowing = false;
}
