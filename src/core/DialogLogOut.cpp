/*
 * Asks the player to confirm a log-out: Yes hands over to the GameManager, No just hides the
 * dialog.
 */
#include "core/DialogLogOut.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "core/GameSound.h"

DialogLogOut* DialogLogOut::reference = nullptr;

void DialogLogOut::Build() {
    Ui::Shade(Panel);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("LogOutTitle"), {600, 320});
    Ui::Text(box, "LabelQuestion", Ui::Tr("LogOutQuestion"), {0, 20}, {540, 80}, 28);
    Ui::Button(Panel, "ButtonYes", "button/red", Ui::Tr("Yes"), {-130, -90}, {220, 76},
               [this] { OnClickYes(); });
    Ui::Button(Panel, "ButtonNo", "button/green", Ui::Tr("No"), {130, -90}, {220, 76},
               [this] { OnClickNo(); });
}

void DialogLogOut::OnClickYes() {
    Sound().PlaySoundButton();
    // OnLogOut does nothing unless the top bar is showing; otherwise the session finishes after a
    // one-second delay, not within this call.
    TheGame().OnLogOut();
}

void DialogLogOut::OnClickNo() {
    Sound().PlaySoundButton();
    Hide();
}
