/*
 * Turns two web-service replies into lobby changes. Each is split into fields: one can switch on
 * the top bar's bonus button, the other picks one of three dialogs by its outcome word. When the
 * screen concerned does not exist, the reply has no effect.
 */
#include "lobby/BonusHandlers.h"
#include "core/DialogFreeBonus.h"
#include "lobby/DialogFreeBonusNo.h"
#include "lobby/DialogFreeBonusReady.h"
#include "lobby/DialogTopBar.h"
#include "net/Fields.h"
#include "platform/Attribution.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "webservice/WebService.h"

#include <string>

// The web service's bonus replies: whether the bonus entry is offered, and
// the outcome of a redeemed code.

void BonusHandlers::HandleOpenBonus(const std::string& msg) {
    Net::Fields f(msg);
    // A value other than 1 leaves the button as it is; this handler does not hide it.
    if (f.Int(1) != 1) return;
    if (auto* bar = DialogTopBar::reference; bar && bar->BonusButton) bar->BonusButton->SetActive(true);
}

void BonusHandlers::HandleBonus(const std::string& msg) {
    Net::Fields f(msg);
    const std::string_view outcome = f.View(2);
    if (outcome == "OK") {
        auto* dialog = DialogFreeBonus::reference;
        // An "OK" that arrives while the dialog is up is dropped whole: the shown amount stays and
        // no event is tracked.
        if (!dialog || dialog->IsShowing) return;
        const int64_t amount = f.Long(3);
        dialog->Show();
        dialog->LabelChip->SetText(WebService::ConvertMoney(amount));
        if (auto* attribution = Platform::Services::Get().Attribution.get())
            attribution->TrackEvent(Platform::Settings::reference().EventToken("BonusCode"));
    } else if (outcome == "READY") {
        if (DialogFreeBonusReady::reference) DialogFreeBonusReady::reference->Show();
    } else if (outcome == "NO") {
        if (DialogFreeBonusNo::reference) DialogFreeBonusNo::reference->Show();
    }
}
