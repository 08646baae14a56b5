/*
 * Lets one tap through by moving IsLoginState from 0 to 1. The mark is set before the 0.25 s wait,
 * so a second tap during it is ignored.
 */
#include "lobby/ButtonLoginFacebook.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "lobby/GameFacebook.h"

void ButtonLoginFacebook::OnClick() {
    auto* gm = GameManager::reference;
    if (gm->IsLoginState != 0) return;
    gm->IsLoginState = 1;
    Engine::Sequences().Start(GetNode(), "ButtonLoginFacebookEvent").Wait(0.25).Do([] {
        Waiting().Show();
        if (GameFacebook::reference) GameFacebook::reference->Connect();
    });
}
