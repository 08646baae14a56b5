/*
 * Builds the account-link dialog: a shaded panel with two text fields, each with a MaxLength of
 * 32. OK copies both fields into the global game record and hides the dialog; nothing is sent from
 * here.
 */
#include "core/DialogLinkID.h"
#include "core/GameManager.h"
#include "core/Ui.h"

DialogLinkID* DialogLinkID::reference = nullptr;

void DialogLinkID::Build() {
    Ui::Shade(Panel);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("LinkIDTitle"), {640, 380});
    InputID = box->Add<Engine::TextInput>("InputID");
    InputID->SetSprite("panel/light");
    InputID->SetSize({440, 60});
    InputID->SetLocalPosition({0, 50});
    Ui::SetPlaceholder(InputID, Ui::Tr("LinkIDAccount"));
    InputID->MaxLength = 32;
    InputPassword = box->Add<Engine::TextInput>("InputPassword");
    InputPassword->SetSprite("panel/light");
    InputPassword->SetSize({440, 60});
    InputPassword->SetLocalPosition({0, -30});
    Ui::SetPlaceholder(InputPassword, Ui::Tr("LinkIDPassword"));
    InputPassword->MaxLength = 32;
    Ui::Button(box, "ButtonOK", "button/green", Ui::Tr("OK"), {-120, -130}, {200, 70}, [this] {
        // Both texts are stored as typed, empty ones included, so code that reads the record has
        // to expect blanks. Close leaves the record untouched.
        TheGame().IDGame = InputID->Text();
        TheGame().PassWordGame = InputPassword->Text();
        Hide();
    });
    Ui::Button(box, "ButtonClose", "button/grey", Ui::Tr("Close"), {120, -130}, {200, 70},
               [this] { Hide(); });
}
