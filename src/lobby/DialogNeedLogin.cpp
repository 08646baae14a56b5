/*
 * Shows guests a modal notice over the lobby, which goes away through one shared Hide(), called by
 * its OK button or by a timer.
 */
#include "lobby/DialogNeedLogin.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogNeedLogin* DialogNeedLogin::reference = nullptr;

void DialogNeedLogin::Build() {
    // Modal: the dimmed lobby takes no presses until the notice goes.
    Ui::Shade(Panel, 0.55f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("NeedLoginTitle"), {600, 300});
    auto* avatar = Ui::Panel(box, "Member", "avatar/placeholder", {-210, 10}, {92, 92});
    avatar->RaycastTarget = false;
    Ui::Panel(box, "Frame", "seat/frame", {-210, 10}, {108, 108})->RaycastTarget = false;
    Ui::Panel(box, "Gift", "icon/gift", {-172, -26}, {48, 48})->RaycastTarget = false;
    Ui::Text(box, "LabelText", Ui::Tr("NeedLoginText"), {60, 10}, {400, 110}, 24);
    Ui::Button(box, "ButtonOK", "button/green", Ui::Tr("OK"), {0, -100}, {200, 60}, [this] { Hide(); });
}

void DialogNeedLogin::Show() {
    // Over whatever else is open.
    Panel->SetAsLastSibling();
    Panel->SetActive(true);
    IsShowing = true;
    // The timer starts at Show and ends in the same Hide() as the OK button, so the notice needs
    // no press to go away.
    Engine::Sequences().Restart(Panel, "HideFreeBonus").Wait(2).Do([this] { Hide(); });
}
