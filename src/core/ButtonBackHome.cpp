/*
 * Passes a click on the button to the game manager's QuitGame.
 */
#include "core/ButtonBackHome.h"
#include "core/GameManager.h"

void ButtonBackHome::OnClick() {
    TheGame().QuitGame();
}
