/*
 * Forwards the chip's id to BetPad::PressChip while a table exists.
 */
#include "table/ButtonChip.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"

void ButtonChip::OnClick() {
    if (DialogGame::reference) BetPad::PressChip(*DialogGame::reference, id);
}
