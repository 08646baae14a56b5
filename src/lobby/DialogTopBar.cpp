#include "lobby/DialogTopBar.h"
#include "core/DialogDocument.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "net/WebService.h"
#include "seat/DialogProfile.h"
#include "store/DialogShop.h"

DialogTopBar* DialogTopBar::reference = nullptr;

void DialogTopBar::Build() {
    Panel->SetSize({1280, 90});
    Panel->SetLocalPosition({0, 315});
    Ui::Panel(Panel, "Bar", "panel/header", {0, 0}, {1280, 90});
    Ui::Button(
        Panel, "ButtonProfile", "button/blue", Ui::Tr("Profile"), {-420, 0}, {180, 64},
        [this] { SetActiveDialog(2); }, 22);
    Ui::Button(
        Panel, "ButtonRoom", "button/green", Ui::Tr("Rooms"), {-220, 0}, {180, 64},
        [this] { SetActiveDialog(1); }, 22);
    Ui::Button(
        Panel, "ButtonShop", "button/gold", Ui::Tr("Shop"), {-20, 0}, {180, 64},
        [this] { SetActiveDialog(3); }, 22);
    Ui::Button(
        Panel, "ButtonRanking", "button/blue", Ui::Tr("Ranking"), {180, 0}, {180, 64},
        [this] { SetActiveDialog(4); }, 22);
    Ui::Button(
        Panel, "ButtonDocument", "button/grey", Ui::Tr("RulesTitle"), {380, 0}, {180, 64},
        [this] { SetActiveDialog(6); }, 20);
    Ui::Button(Panel, "ButtonExit", "icon/back", "", {580, 0}, {64, 64}, [this] { ClickTest(); });
}

void DialogTopBar::Show() {
    Panel->SetActive(true);
    IsShowing = true;
    if (WebService::reference) WebService::reference->Connect();
}

void DialogTopBar::Hide() {
    Panel->SetActive(false);
    IsShowing = false;
    if (WebService::reference) WebService::reference->Disconnect();
}

void DialogTopBar::SetActiveDialog(int n) {
    if (GameManager::reference && GameManager::reference->IsDialogMoving) return;
    Screen* panels[] = {DialogRoom::reference, DialogProfile::reference, DialogShop::reference,
                        DialogRanking::reference, DialogDocument::reference};
    Screen* wanted = nullptr;
    switch (n) {
    case 1:
        wanted = DialogRoom::reference;
        break;
    case 2:
        wanted = DialogProfile::reference;
        break;
    case 3:
        wanted = DialogShop::reference;
        break;
    case 4:
        wanted = DialogRanking::reference;
        break;
    case 6:
        wanted = DialogDocument::reference;
        break;
    default:
        return;
    }
    for (Screen* p : panels)
        if (p && p != wanted && p->IsShowing) p->Hide();
    if (wanted) wanted->Show();
}

void DialogTopBar::ClickTest() {
    if (GameManager::reference) GameManager::reference->BackKey();
}
