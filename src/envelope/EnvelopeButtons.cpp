/*
 * Click handlers that pass a tap on to the dialog or the link, and drop it when that target does
 * not exist.
 */
#include "envelope/EnvelopeButtons.h"
#include "core/GameSound.h"
#include "envelope/DialogAngPoa.h"
#include "envelope/NetAngPoa.h"

// Does not open the dialog itself; that happens when the server's count reply arrives.
void ButtonAngPoa::OnClick() {
    Sound().PlaySoundButton();
    if (NetAngPoa::reference) NetAngPoa::reference->Connect();
}

void ButtonAngPoaType::OnClick() {
    if (DialogAngPoa::reference) DialogAngPoa::reference->ChooseClass(type);
}

void ButtonAngPoaCard::OnClick() {
    if (DialogAngPoa::reference) DialogAngPoa::reference->PickCard(id);
}

void ButtonCloseAngPoa::OnClick() {
    if (DialogAngPoa::reference) DialogAngPoa::reference->Hide();
}
