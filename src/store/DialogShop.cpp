#include "store/DialogShop.h"
#include "core/Ui.h"

DialogShop* DialogShop::reference = nullptr;

void DialogShop::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Shop"), {1000, 560});
    (void)box;
}
