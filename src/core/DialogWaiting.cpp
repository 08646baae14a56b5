/*
 * Shows a spinning chip over a shaded panel while something is under way, and hides it by itself
 * after 30 seconds.
 */
#include "core/DialogWaiting.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogWaiting* DialogWaiting::reference = nullptr;

DialogWaiting& Waiting() {
    if (DialogWaiting::reference) return *DialogWaiting::reference;
    // Made once, on first need, and never set as the reference, so a later call returns the real
    // dialog as soon as one exists.
    static DialogWaiting idle{DialogWaiting::IdleTag{}};
    return idle;
}

void DialogWaiting::Build() {
    Ui::Shade(Panel, 0.5f);
    auto* box = Ui::Panel(Panel, "Box", "panel/dark", {0, 0}, {460, 200});
    mSpinner = Ui::Panel(box, "Spinner", "chip/1", {0, 30}, {70, 70});
    LabelText = Ui::Text(box, "LabelText", Ui::Tr("Waiting"), {0, -55}, {420, 50}, 26);
}

void DialogWaiting::Spin(bool on) {
    // Killing the old rotation first keeps repeated Show calls from stacking turns on the spinner.
    Engine::Tweens().Kill(mSpinner);
    if (on)
        Engine::Tweens()
            .Rotate(mSpinner, mSpinner->Rotation() - 360, 1.2f)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1);
}

void DialogWaiting::Show() {
    // Not built (the stand-in): nothing to show.
    if (!Panel) return;
    Panel->SetActive(true);
    IsShowing = true;
    Spin(true);
    // Hide does not cancel this timer, hence the IsShowing check when it fires.
    Engine::Sequences().Restart(Panel, "DialogWaitingAutoHide").Wait(30).Do([this] {
        if (IsShowing) Hide();
    });
}

void DialogWaiting::Hide() {
    if (!Panel) return;
    Panel->SetActive(false);
    IsShowing = false;
    Spin(false);
}
