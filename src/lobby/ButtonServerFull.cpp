/*
 * Hides the assigned notice and leaves the session and connection untouched.
 */
#include "lobby/ButtonServerFull.h"

void ButtonServerFull::OnClick() {
    if (Panel) Panel->SetActive(false);
}
