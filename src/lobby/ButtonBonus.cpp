#include "lobby/ButtonBonus.h"
#include "engine/Input.h"

void ButtonBonus::OnClick() {
    if (Panel) Panel->SetActive(true);
    if (!InputCode) return;
    // The field holds "0" selected, with the keyboard: the first key replaces it.
    InputCode->SetText("0");
    InputCode->SelectAll();
    Engine::Input::Focus(InputCode);
}
