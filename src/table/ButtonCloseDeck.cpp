/*
 * Answers "keep hidden" by passing false to ActionBar::AnswerRemainOne.
 */
#include "table/ButtonCloseDeck.h"
#include "table/ActionBar.h"

void ButtonCloseDeck::OnClick() {
    ActionBar::AnswerRemainOne(GetNode(), false);
}
