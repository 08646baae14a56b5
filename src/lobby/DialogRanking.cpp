#include "lobby/DialogRanking.h"
#include "core/Ui.h"

DialogRanking* DialogRanking::reference = nullptr;

void DialogRanking::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Ranking"), {1000, 560});
    (void)box;
}
