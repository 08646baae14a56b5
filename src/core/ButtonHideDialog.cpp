/*
 * Deactivates the assigned panel on a click, if there is one.
 */
#include "core/ButtonHideDialog.h"

void ButtonHideDialog::OnClick() {
    if (panel) panel->SetActive(false);
}
