/*
 * Forwards the key's id to BetPad::PressKey while a table exists.
 */
#include "table/ButtonNumber.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"

void ButtonNumber::OnClick() {
    if (DialogGame::reference) BetPad::PressKey(*DialogGame::reference, id);
}
