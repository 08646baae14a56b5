/*
 * Shows a banner whose spinner turns only while it is visible; Show and Hide switch the panel,
 * IsShowing and the rotation together.
 */
#include "core/DialogReconnecting.h"
#include "core/Ui.h"
#include "engine/Scene.h"

DialogReconnecting* DialogReconnecting::reference = nullptr;

void DialogReconnecting::Build() {
    auto* box = Ui::Fill(Panel, "Box", Engine::Color(0.04f, 0.07f, 0.12f, 0.85f), {0, 130}, {520, 64}, 18);
    mSpinner = Ui::Panel(box, "Spinner", "chip/1", {-220, 0}, {40, 40});
    LabelText = Ui::Text(box, "LabelText", Ui::Tr("Reconnecting"), {24, 0}, {420, 50}, 26,
                         Engine::Color::Rgb(0xffe9a8));
}

void DialogReconnecting::Spin(bool on) {
    // Ends the previous rotation first, so endless loops never pile up on the spinner.
    Engine::Tweens().Kill(mSpinner);
    if (on)
        Engine::Tweens()
            .Rotate(mSpinner, mSpinner->Rotation() - 360, 1.2f)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1);
}

void DialogReconnecting::Show() {
    // A repeated Show returns here and leaves the running rotation undisturbed.
    if (IsShowing) return;
    Panel->SetActive(true);
    IsShowing = true;
    Spin(true);
}

void DialogReconnecting::Hide() {
    Panel->SetActive(false);
    IsShowing = false;
    Spin(false);
}
