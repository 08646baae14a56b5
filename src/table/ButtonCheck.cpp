/*
 * Passes "Check" to ActionBar::SendAction, which hides the buttons before sending.
 */
#include "table/ButtonCheck.h"
#include "table/ActionBar.h"

void ButtonCheck::OnClick() {
    ActionBar::SendAction("Check");
}
