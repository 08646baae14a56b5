/*
 * Shares for members only; the timer sits on GameManager, and exactly 5 s after a share is still
 * too soon.
 */
#include "lobby/ButtonShareFB.h"
#include "core/GameManager.h"
#include "engine/Scene.h"

void ButtonShareFB::OnClick() {
    auto* gm = GameManager::reference;
    if (GameManager::IsGuest(gm->FacebookID)) return;
    const float now = static_cast<float>(Engine::Now());
    if (now - gm->ShareFBTimer <= 5.f) return;
    gm->ShareFBTimer = now;
    gm->ShareFB();
}
