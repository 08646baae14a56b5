/*
 * Sends the typed chat text, then empties the input.
 */
#include "social/ButtonChat.h"
#include "social/PanelGameChat.h"

void ButtonChat::OnClick() {
    if (!Label) return;
    PanelGameChat::SendTyped(Label->Text());
    Label->SetText("");
}
