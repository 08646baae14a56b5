/*
 * Connects with the typed identity once both texts are present. A missing input counts as empty
 * text, so it is logged and stops the sign-in too.
 */
#include "lobby/ButtonLoginCustom.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"

void ButtonLoginCustom::OnClick() {
    const std::string idText = id ? id->Text() : std::string();
    const std::string nameText = namefb ? namefb->Text() : std::string();
    if (idText.empty()) {
        Platform::Log::Write("ID is null");
        return;
    }
    if (nameText.empty()) {
        Platform::Log::Write("Name is null");
        return;
    }
    GameLink().Connect(idText, nameText);
}
