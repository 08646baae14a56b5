/*
 * Passes a usable code to BonusRequests, which returns no result, so the entry resets and closes
 * without waiting.
 */
#include "lobby/ButtonEnterCode.h"
#include "webservice/WebService.h"
#include "lobby/BonusRequests.h"

void ButtonEnterCode::OnClick() {
    if (!InputCode) return;
    const std::string code = InputCode->Text();
    if (code.empty() || code == "0") return;
    BonusRequests(WebLink()).GetBonus(code);
    InputCode->SetText("0");
    if (Panel) Panel->SetActive(false);
}
