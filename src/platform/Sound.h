#pragma once
#include <string>

namespace Platform {

// Sound cues on independent channels. Unknown channels and clips throw
// std::runtime_error (callers catch and log).
class ISound {
  public:
    virtual ~ISound() = default;
    // volume 0..1; a looping channel repeats its clip until stopped.
    virtual int CreateChannel(bool loop, float volume) = 0;
    // Cuts whatever the channel was playing.
    virtual void Play(int channel, const std::string& clip) = 0;
    virtual void Stop(int channel) = 0;
    // The channel's volume 0..1 (clamped), at once for a clip already playing.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual float Volume(int channel) const = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // The clip last given to Play on this channel ("" before the first Play).
    virtual std::string Clip(int channel) const = 0;
    virtual bool HasClip(const std::string& clip) const = 0;
};

} // namespace Platform
