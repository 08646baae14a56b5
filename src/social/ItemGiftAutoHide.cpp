/*
 * Plays a clip when attached and destroys its parent node once two seconds have passed.
 */
#include "social/ItemGiftAutoHide.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Sound.h"

void ItemGiftAutoHide::OnAttached() {
    // Set before the sound, so an empty clip name or a failed channel leaves the removal on time.
    mTimer = static_cast<float>(Engine::Now());
    if (SoundFX.empty()) return;
    try {
        auto& sound = *Platform::Services::Get().Sound;
        if (Sound < 0) Sound = sound.CreateChannel(false, 0.4f);
        sound.Play(Sound, SoundFX);
    } catch (const std::exception& e) {
        Platform::Log::Write(std::string("ItemGiftAutoHide() ") + e.what());
    }
}

void ItemGiftAutoHide::Update() {
    if (!Parent || Parent->IsDestroyed()) return;
    if (static_cast<float>(Engine::Now()) - mTimer > Life) Parent->Destroy();
}

std::unique_ptr<Engine::Component> ItemGiftAutoHide::Clone(const Engine::CloneMap& map) const {
    // Sound and mTimer stay at their defaults: the copy makes its own channel and starts its own
    // clock on attachment.
    auto c = std::make_unique<ItemGiftAutoHide>();
    c->Parent = map.Remap(Parent);
    c->SoundFX = SoundFX;
    return c;
}
