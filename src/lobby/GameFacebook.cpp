#include "lobby/GameFacebook.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Social.h"

GameFacebook* GameFacebook::reference = nullptr;

void GameFacebook::Connect() {
    Platform::Log::Write("Facebook : Init");
    Disconnect();
    Reset();
}

void GameFacebook::Disconnect() {
    auto* fb = Platform::Services::Get().Facebook.get();
    if (fb && fb->IsLoggedIn()) {
        fb->LogOut();
        if (GameManager::reference) GameManager::reference->IsLoginState = 0;
        IsAuntificated = false;
    }
}
