/*
 * Deactivates the assigned panel; with none assigned the click does nothing.
 */
#include "core/ButtonClose.h"

void ButtonClose::OnClick() {
    if (Panel) Panel->SetActive(false);
}
