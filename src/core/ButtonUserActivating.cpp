/*
 * Deactivates the notice assigned as Panel; a null Panel is ignored.
 */
#include "core/ButtonUserActivating.h"

void ButtonUserActivating::OnClick() {
    if (Panel) Panel->SetActive(false);
}
