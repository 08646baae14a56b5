/*
 * Builds the profile dialog: a shade, then a titled box.
 */
#include "seat/DialogProfile.h"
#include "core/Ui.h"

DialogProfile* DialogProfile::reference = nullptr;

void DialogProfile::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Profile"), {1000, 560});
    (void)box;
}
