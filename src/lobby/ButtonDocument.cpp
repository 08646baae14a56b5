/*
 * Asks the top bar for dialog 6, if the bar exists.
 */
#include "lobby/ButtonDocument.h"
#include "lobby/DialogTopBar.h"

void ButtonDocument::OnClick() {
    if (DialogTopBar::reference) DialogTopBar::reference->SetActiveDialog(6);
}
