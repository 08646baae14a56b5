#include "table/DialogGame.h"
#include "core/Ui.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "seat/BunnyGirl.h"

DialogGame* DialogGame::reference = nullptr;

void DialogGame::Build() {
    Ui::Panel(Panel, "Background", "table/background", {0, 0}, {1280, 720});
    Ui::Panel(Panel, "Table", "table/felt", {0, -20}, {1100, 560});
    auto* dealer = Ui::Panel(Panel, "Dealer", "dealer/open", {0, 250}, {200, 230});
    dealer->RaycastTarget = false;
    BunnyGirl::Attach(dealer);
}

void DialogGame::Show() {
    Panel->SetActive(true);
    IsShowing = true;
}

void DialogGame::Hide(bool backToRoomList) {
    Panel->SetActive(false);
    IsShowing = false;
    if (backToRoomList && DialogTopBar::reference && DialogTopBar::reference->IsShowing &&
        DialogRoom::reference)
        DialogRoom::reference->Show();
}

void DialogGame::ClearRoom() {}
