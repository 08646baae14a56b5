#pragma once
#include "platform/Sound.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

struct SDL_Thread;

namespace Platform {

// ISound on SDL's own audio device with the built-in synthesised cues, mixed
// by a small mixer of ours on the device's callback (the cues are all made in
// code, so no decoder library is needed). When no audio device can be opened
// (or muted is asked for) it runs silently: channels, clips and errors behave
// the same, and IsPlaying follows each clip's length. With `inBackground` the
// device is opened on a thread of its own (finding it can take a tenth of a
// second), the sounds silent until it is open.
class MixerSound : public ISound {
  public:
    // The mixer's full volume: a channel at volume 1 adds its samples as
    // they are.
    static constexpr int kFullVolume = 128;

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
    // The volume the device mixes a channel at, 0..kFullVolume (0 while muted).
    int MixedVolume(int channel) const;
    // Whether any channel is sounding through the device.
    bool AnyPlaying() const;

  private:
    struct ClipData {
        std::vector<int16_t> Samples; // interleaved stereo
        double Seconds = 0;
        bool Made = false; // synthesised (on first play)
    };
    struct Channel {
        bool Loop = false;
        float Volume = 1;
        std::string Clip;
        bool Started = false;
        std::chrono::steady_clock::time_point Until; // muted estimate
    };
    // What the device's callback mixes: shared with the audio thread under
    // its lock.
    struct Mixer;
    struct Opened {
        bool SdlAudio = false;
        uint32_t Device = 0;
    };
    static Opened Open(Mixer* mixer);
    // Takes the background opening's result once it is there.
    void Settle(bool wait);
    const Channel& Get(int channel) const;
    ClipData& Made(ClipData& clip, const std::string& name);

    std::unique_ptr<Mixer> mMixer;
    std::future<Opened> mOpening;
    // The thread that opens the device: an SDL thread, so that SDL frees what
    // it keeps per thread (its error text) when the thread ends.
    SDL_Thread* mOpener = nullptr;
    uint32_t mDevice = 0;
    bool mAudioOpen = false;
    bool mSdlAudioInit = false;
    std::map<std::string, ClipData> mClips;
    std::vector<Channel> mChannels;
};

} // namespace Platform
