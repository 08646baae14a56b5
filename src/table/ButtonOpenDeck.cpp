/*
 * Answers "show" by passing true to ActionBar::AnswerRemainOne.
 */
#include "table/ButtonOpenDeck.h"
#include "table/ActionBar.h"

void ButtonOpenDeck::OnClick() {
    ActionBar::AnswerRemainOne(GetNode(), true);
}
