#pragma once
#include "platform/Sound.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace Platform {

// ISound on SDL2_mixer with the built-in synthesised cues. When no audio
// device can be opened (or muted is asked for) it runs silently: channels,
// clips and errors behave the same, and IsPlaying follows each clip's length.
class MixerSound : public ISound {
  public:
    explicit MixerSound(bool muted = false);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    int CreateChannel(bool loop, float volume) override;
    void Play(int channel, const std::string& clip) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    bool IsPlaying(int channel) const override;
    std::string Clip(int channel) const override;
    bool HasClip(const std::string& clip) const override;

    bool Muted() const { return !mAudioOpen; }

  private:
    struct ClipData {
        std::vector<int16_t> Samples; // interleaved stereo
        double Seconds = 0;
        Mix_Chunk* Chunk = nullptr;
        bool Made = false; // synthesised (on first play)
    };
    struct Channel {
        bool Loop = false;
        float Volume = 1;
        std::string Clip;
        bool Started = false;
        std::chrono::steady_clock::time_point Until; // muted estimate
    };
    const Channel& Get(int channel) const;
    ClipData& Made(ClipData& clip, const std::string& name);

    bool mAudioOpen = false;
    bool mSdlAudioInit = false;
    std::map<std::string, ClipData> mClips;
    std::vector<Channel> mChannels;
};

} // namespace Platform
