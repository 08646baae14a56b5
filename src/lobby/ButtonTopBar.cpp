#include "lobby/ButtonTopBar.h"
#include "core/GameManager.h"
#include "lobby/DialogTopBar.h"

void ButtonTopBar::OnClick() {
    // Closing the panels and the shop are members' requests.
    if (GameManager::IsGuest(TheGame().FacebookID) && (Type == 4 || Type == 5)) return;
    if (DialogTopBar::reference) DialogTopBar::reference->SetActiveDialog(Type);
}
