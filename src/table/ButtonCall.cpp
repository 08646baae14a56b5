/*
 * Passes "Call" to ActionBar::SendAction, which hides the buttons before sending.
 */
#include "table/ButtonCall.h"
#include "table/ActionBar.h"

void ButtonCall::OnClick() {
    ActionBar::SendAction("Call");
}
