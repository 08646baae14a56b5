/*
 * Records App Store pack clicks at least 3 s apart; a refused click does not restart the wait.
 */
#include "store/ButtonAppStore.h"
#include "core/GameManager.h"
#include "engine/Scene.h"

void ButtonAppStore::OnClick() {
    auto* gm = GameManager::reference;
    if (!gm || !gm->AppStoreReady) return;
    const float now = static_cast<float>(Engine::Now());
    if (now - gm->AppStoreClickTime < 3.f) return;
    gm->AppStoreClickTime = now;
}
