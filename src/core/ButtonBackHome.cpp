/*
 * Passes the click to GameManager::QuitGame; without a manager nothing happens.
 */
#include "core/ButtonBackHome.h"
#include "core/GameManager.h"

void ButtonBackHome::OnClick() {
    if (GameManager::reference) GameManager::reference->QuitGame();
}
