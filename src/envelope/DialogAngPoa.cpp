#include "envelope/DialogAngPoa.h"
#include "core/Ui.h"

DialogAngPoa* DialogAngPoa::reference = nullptr;

void DialogAngPoa::Build() {
    Ui::Shade(Panel, 0.6f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("AngPoa"), {900, 560});
    Ui::Panel(box, "Envelope", "envelope/red", {0, -20}, {220, 300});
    Ui::Button(box, "ButtonClose", "icon/close", "", {420, 250}, {64, 64}, [this] { Hide(); });
}
