#include "lobby/DialogNeedLogin.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogNeedLogin* DialogNeedLogin::reference = nullptr;

void DialogNeedLogin::Build() {
    auto* box = Ui::DialogBox(Panel, Ui::Tr("NeedLoginTitle"), {600, 240});
    Ui::Text(box, "LabelText", Ui::Tr("NeedLoginText"), {0, -20}, {540, 90}, 24);
}

void DialogNeedLogin::Show() {
    Panel->SetActive(true);
    Engine::Sequences().Start(Panel, "HideFreeBonus").Wait(2).Do([this] { Panel->SetActive(false); });
}
