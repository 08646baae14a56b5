/*
 * Shows the entry with "0", which ButtonEnterCode takes as no code.
 */
#include "lobby/ButtonBonus.h"

void ButtonBonus::OnClick() {
    if (Panel) Panel->SetActive(true);
    if (InputCode) InputCode->SetText("0");
}
