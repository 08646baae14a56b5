/*
 * Swaps two groups of nodes, hiding one before showing the other, so a node in both lists ends up
 * visible.
 */
#include "table/ButtonNumberMode.h"

void ButtonNumberMode::OnClick() {
    const bool first = Mode == 1;
    for (auto* n : first ? Mode2 : Mode1)
        if (n) n->SetActive(false);
    for (auto* n : first ? Mode1 : Mode2)
        if (n) n->SetActive(true);
}
