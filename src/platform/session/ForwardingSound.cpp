/*
 * Passes each ISound call unchanged to the sound it owns, and returns what that one answers, so a
 * derived class overrides just the calls it needs to see.
 */
#include "platform/session/ForwardingSound.h"

namespace Platform {

// Takes ownership. `inner` must not be null, as the calls below use it unchecked.
ForwardingSound::ForwardingSound(std::unique_ptr<ISound> inner) : mInner(std::move(inner)) {}
int ForwardingSound::CreateChannel(bool loop, float volume) {
    return mInner->CreateChannel(loop, volume);
}
void ForwardingSound::Play(int channel, const std::string& clip) {
    mInner->Play(channel, clip);
}
void ForwardingSound::Stop(int channel) {
    mInner->Stop(channel);
}
void ForwardingSound::SetVolume(int channel, float volume) {
    mInner->SetVolume(channel, volume);
}
float ForwardingSound::Volume(int channel) const {
    return mInner->Volume(channel);
}
bool ForwardingSound::IsPlaying(int channel) const {
    return mInner->IsPlaying(channel);
}
std::string ForwardingSound::Clip(int channel) const {
    return mInner->Clip(channel);
}
bool ForwardingSound::HasClip(const std::string& clip) const {
    return mInner->HasClip(clip);
}

} // namespace Platform
