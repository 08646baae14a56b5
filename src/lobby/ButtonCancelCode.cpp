/*
 * Hides the entry panel; the typed text stays in its field.
 */
#include "lobby/ButtonCancelCode.h"

void ButtonCancelCode::OnClick() {
    if (Panel) Panel->SetActive(false);
}
