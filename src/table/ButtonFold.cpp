/*
 * Passes "Fold" to ActionBar::SendAction, which hides the buttons before sending.
 */
#include "table/ButtonFold.h"
#include "table/ActionBar.h"

void ButtonFold::OnClick() {
    ActionBar::SendAction("Fold");
}
