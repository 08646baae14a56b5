#include "lobby/DialogNeedLogin.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogNeedLogin* DialogNeedLogin::reference = nullptr;

void DialogNeedLogin::Build() {
    // Modal: the dimmed lobby takes no presses until the notice goes.
    Ui::Shade(Panel, 0.55f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("NeedLoginTitle"), {600, 280});
    Ui::Text(box, "LabelText", Ui::Tr("NeedLoginText"), {0, 10}, {540, 90}, 24);
    Ui::Button(box, "ButtonOK", "button/green", Ui::Tr("OK"), {0, -90}, {200, 64}, [this] { Hide(); });
}

void DialogNeedLogin::Show() {
    // Over whatever else is open.
    Panel->SetAsLastSibling();
    Panel->SetActive(true);
    IsShowing = true;
    Engine::Sequences().Start(Panel, "HideFreeBonus").Wait(2).Do([this] { Hide(); });
}
