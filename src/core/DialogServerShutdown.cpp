/*
 * Builds a shaded notice whose box title and message use the same caption; HideCompleted switches
 * the panel off and clears IsShowing.
 */
#include "core/DialogServerShutdown.h"
#include "core/Ui.h"

DialogServerShutdown* DialogServerShutdown::reference = nullptr;

void DialogServerShutdown::Build() {
    Ui::Shade(Panel);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("ServerShutdown"), {640, 300});
    Ui::Text(box, "LabelText", Ui::Tr("ServerShutdown"), {0, 0}, {580, 100}, 26);
}

void DialogServerShutdown::HideCompleted() {
    Panel->SetActive(false);
    IsShowing = false;
}
