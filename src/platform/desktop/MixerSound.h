#pragma once
#include "platform/Sound.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

struct SDL_Thread;

struct Mix_Chunk;

namespace Platform {

// ISound on SDL2_mixer with the built-in synthesised cues. When no audio
// device can be opened (or muted is asked for) it runs silently: channels,
// clips and errors behave the same, and IsPlaying follows each clip's length.
// With `inBackground` the device is opened on a thread of its own (finding
// it can take a tenth of a second), the sounds silent until it is open.
class MixerSound : public ISound {
  public:
    explicit MixerSound(bool muted = false, bool inBackground = false);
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
    // Waits for the device's opening (in the background) to end.
    void WaitUntilOpened();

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
    struct Opened {
        bool SdlAudio = false;
        bool Device = false;
    };
    static Opened Open();
    // Takes the background opening's result once it is there (channels made
    // meanwhile get their mixer channels and volumes then).
    void Settle(bool wait);
    const Channel& Get(int channel) const;
    ClipData& Made(ClipData& clip, const std::string& name);

    std::future<Opened> mOpening;
    // The thread that opens the device: an SDL thread, so that SDL frees what
    // it keeps per thread (its error text) when the thread ends.
    SDL_Thread* mOpener = nullptr;
    bool mAudioOpen = false;
    bool mSdlAudioInit = false;
    std::map<std::string, ClipData> mClips;
    std::vector<Channel> mChannels;
};

} // namespace Platform
