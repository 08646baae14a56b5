#include "lobby/DialogNeedLogin.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogNeedLogin* DialogNeedLogin::reference = nullptr;

void DialogNeedLogin::Build() {
    Ui::Shade(Panel, 0.35f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("NeedLoginTitle"), {600, 250});
    auto* avatar = Ui::Panel(box, "Member", "avatar/placeholder", {-210, -20}, {92, 92});
    avatar->RaycastTarget = false;
    Ui::Panel(box, "Frame", "seat/frame", {-210, -20}, {108, 108})->RaycastTarget = false;
    Ui::Panel(box, "Gift", "icon/gift", {-172, -56}, {48, 48})->RaycastTarget = false;
    Ui::Text(box, "LabelText", Ui::Tr("NeedLoginText"), {60, -20}, {400, 110}, 24);
}

void DialogNeedLogin::Show() {
    Panel->SetActive(true);
    Engine::Sequences().Start(Panel, "HideFreeBonus").Wait(2).Do([this] { Panel->SetActive(false); });
}
