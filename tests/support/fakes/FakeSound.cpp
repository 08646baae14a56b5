/*
 * Keeps channels in a vector and uses the index as the channel number, so numbers start at 0 and
 * stay valid because no channel is removed. Calls that take a channel number go through Get(),
 * which throws on an unknown one. Play() and Stop() change the channel's state and also log the
 * call for the test; nothing ends by itself.
 */
#include "support/fakes/FakeSound.h"

#include "platform/SoundClips.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {

FakeSound::Channel& FakeSound::Get(int channel) {
    // Reuses the const lookup and its range check; casting const away is allowed because this
    // object is not const here.
    return const_cast<Channel&>(static_cast<const FakeSound*>(this)->Get(channel));
}

const FakeSound::Channel& FakeSound::Get(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(mChannels.size())) {
        throw std::runtime_error("sound: unknown channel " + std::to_string(channel));
    }
    return mChannels[static_cast<size_t>(channel)];
}

int FakeSound::CreateChannel(bool loop, float volume) {
    mChannels.push_back(Channel{loop, volume, {}, false});
    return static_cast<int>(mChannels.size()) - 1;
}

void FakeSound::Play(int channel, const std::string& clip) {
    // Channel and clip are both checked before anything changes, so a failed Play() leaves the
    // channel as it was and logs nothing.
    auto& ch = Get(channel);
    if (!HasClip(clip)) throw std::runtime_error("sound: unknown clip " + clip);
    ch.Clip = clip;
    ch.Playing = true;
    Plays.push_back({channel, clip});
}

void FakeSound::Stop(int channel) {
    Get(channel).Playing = false;
    Stops.push_back(channel);
}

void FakeSound::SetVolume(int channel, float volume) {
    Get(channel).Volume = std::clamp(volume, 0.0f, 1.0f);
}

bool FakeSound::IsPlaying(int channel) const {
    return Get(channel).Playing;
}
std::string FakeSound::Clip(int channel) const {
    return Get(channel).Clip;
}

bool FakeSound::HasClip(const std::string& clip) const {
    const auto& names = SoundClipNames();
    return std::find(names.begin(), names.end(), clip) != names.end();
}

// Changes the flag without an entry in Stops, so a test can tell a clip that ended from one that
// was stopped.
void FakeSound::SetPlaying(int channel, bool playing) {
    Get(channel).Playing = playing;
}
bool FakeSound::Loops(int channel) const {
    return Get(channel).Loop;
}
float FakeSound::Volume(int channel) const {
    return Get(channel).Volume;
}

} // namespace Platform
