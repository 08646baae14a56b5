/*
 * Plays synthesised clips through an SDL audio device, and keeps time by the clock while none is
 * open. A channel number indexes two parallel lists: mChannels, the caller's side, and
 * Mixer::Voices, which the audio thread reads and which is touched only under the mixer's lock.
 * Play makes a clip's samples on first use and points the voice at them, and Fill then adds them
 * to SDL's buffer period by period. A background opening hands its result over through a future,
 * which Settle takes in when a channel is next created, played, stopped or given a volume.
 */
#include "platform/desktop/MixerSound.h"

#include "platform/Log.h"
#include "platform/SoundClips.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Platform {
namespace {
constexpr int kRate = 44100;
constexpr int kDeviceChannels = 2;

// Rounds to the nearest step: 0.7 gives 89.6 + 0.5, cut to 90. The callers clamp to 0..1 first, so
// the result stays within 0..128.
int MixVolume(float volume) {
    return static_cast<int>(volume * MixerSound::kFullVolume + 0.5f);
}
} // namespace

struct MixerSound::Mixer {
    // One per channel: the clip it sounds and where it is in it.
    struct Voice {
        const int16_t* Samples = nullptr; // nullptr: silent
        size_t Length = 0;                // in samples, both sides together
        size_t At = 0;
        bool Loop = false;
        int Volume = kFullVolume;
    };

    // Called by SDL on its audio thread for every period: each sounding
    // channel is added at its volume (clipped at full scale), the way
    // SDL_MixAudioFormat sums.
    static void SDLCALL Fill(void* user, Uint8* stream, int length) {
        auto* mixer = static_cast<Mixer*>(user);
        // SDL hands over an uninitialised buffer and the mixing below adds to what is there, so it
        // has to start as silence.
        std::memset(stream, 0, static_cast<size_t>(length));
        std::lock_guard lock(mixer->Lock);
        for (auto& v : mixer->Voices) {
            size_t at = 0;
            const auto bytes = static_cast<size_t>(length);
            while (v.Samples && at < bytes) {
                // Takes the shorter of the room left in the period and the rest of the clip. In a
                // 4096-byte period, a clip with 1000 samples left fills 2000 bytes; a looping one
                // then starts again for the other 2096, a single one leaves them silent.
                const size_t n = std::min(bytes - at, (v.Length - v.At) * sizeof(int16_t));
                SDL_MixAudioFormat(stream + at, reinterpret_cast<const Uint8*>(v.Samples + v.At),
                                   AUDIO_S16SYS, static_cast<Uint32>(n), v.Volume);
                at += n;
                v.At += n / sizeof(int16_t);
                if (v.At < v.Length) continue;
                v.At = 0;
                // The null pointer ends this loop and is also what IsPlaying and AnyPlaying read
                // as finished.
                if (!v.Loop) v.Samples = nullptr;
            }
        }
    }

    // The caller must hold Lock, and may keep the pointer only that long: a new channel can move
    // the voices.
    Voice* Find(int channel) {
        if (channel < 0 || channel >= static_cast<int>(Voices.size())) return nullptr;
        return &Voices[static_cast<size_t>(channel)];
    }

    mutable std::mutex Lock;
    std::vector<Voice> Voices;
};

// May run on the opening thread, so it touches no member of MixerSound and returns what it got for
// the caller to store.
MixerSound::Opened MixerSound::Open(Mixer* mixer) {
    Opened o;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("sound: no audio subsystem, running muted: ") + SDL_GetError());
        return o;
    }
    o.SdlAudio = true;
    // Exact format: SDL converts for the device, so the clips can be made
    // once at this rate.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    // 1024 frames at 44100 Hz are about 23 ms, roughly the time between two callbacks.
    want.samples = 1024;
    want.callback = &Mixer::Fill;
    want.userdata = mixer;
    SDL_AudioSpec have{};
    o.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (o.Device != 0) {
        // SDL opens a device paused. From here the callback may run, even before a channel exists;
        // it then finds no voices and leaves silence.
        SDL_PauseAudioDevice(o.Device, 0);
        return o;
    }
    Log::Warn(std::string("sound: cannot open audio, running muted: ") + SDL_GetError());
    // Without a device the subsystem would only keep its device watch running
    // (a thread that wakes ten times a second).
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    o.SdlAudio = false;
    return o;
}

MixerSound::MixerSound(bool muted, bool inBackground) : mMixer(std::make_unique<Mixer>()) {
    // The clips are made when first played: the start does not wait for them.
    for (const auto& name : SoundClipNames())
        mClips.emplace(name, ClipData{});
    if (muted) return;
    if (inBackground) {
        struct Job {
            std::promise<Opened> Result;
            Mixer* For = nullptr;
        };
        auto* job = new Job{{}, mMixer.get()};
        // Taken before the thread starts, because the thread deletes the job when it is done.
        mOpening = job->Result.get_future();
        mOpener = SDL_CreateThread(
            [](void* data) {
                std::unique_ptr<Job> j(static_cast<Job*>(data));
                j->Result.set_value(Open(j->For));
                return 0;
            },
            "sound", job);
        if (!mOpener) {
            delete job; // no thread: opened here after all
            const Opened o = Open(mMixer.get());
            // Deleting the job broke its promise, so the future would throw when read. Clearing it
            // makes Settle return at once.
            mOpening = {};
            mSdlAudioInit = o.SdlAudio;
            mDevice = o.Device;
            mAudioOpen = o.Device != 0;
        }
        return;
    }
    const Opened o = Open(mMixer.get());
    mSdlAudioInit = o.SdlAudio;
    mDevice = o.Device;
    mAudioOpen = o.Device != 0;
}

void MixerSound::WaitUntilOpened() {
    Settle(true);
}

// The future is valid from the start of the opening until get(), so the result is taken once and
// later calls do nothing. Without `wait` an unfinished opening is left for a later call.
void MixerSound::Settle(bool wait) {
    if (!mOpening.valid()) return;
    if (!wait && mOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const Opened o = mOpening.get();
    SDL_WaitThread(mOpener, nullptr);
    mOpener = nullptr;
    mSdlAudioInit = o.SdlAudio;
    mDevice = o.Device;
    mAudioOpen = o.Device != 0;
}

// Turns the mono clip into equal left and right samples. 22050 mono samples last 0.5 seconds and
// are stored as 44100.
MixerSound::ClipData& MixerSound::Made(ClipData& clip, const std::string& name) {
    if (clip.Made) return clip;
    clip.Made = true;
    const auto mono = SynthesiseClip(name, kRate);
    clip.Seconds = static_cast<double>(mono.size()) / kRate;
    clip.Samples.reserve(mono.size() * kDeviceChannels);
    for (float s : mono) {
        // Clamped first, since converting a float outside the range of int16_t is undefined.
        auto v = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        clip.Samples.push_back(v);
        clip.Samples.push_back(v);
    }
    return clip;
}

MixerSound::~MixerSound() {
    // The opening thread uses the mixer, so it must have ended before the members are destroyed.
    Settle(true);
    // Closing the device waits for its callback to return: nothing mixes
    // from the clips after this.
    if (mDevice != 0) SDL_CloseAudioDevice(mDevice);
    if (mSdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Also the range check for the methods below, which call it before they index either list.
const MixerSound::Channel& MixerSound::Get(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(mChannels.size())) {
        throw std::runtime_error("sound: unknown channel " + std::to_string(channel));
    }
    return mChannels[static_cast<size_t>(channel)];
}

int MixerSound::CreateChannel(bool loop, float volume) {
    Settle(false);
    Channel ch;
    ch.Loop = loop;
    ch.Volume = std::clamp(volume, 0.0f, 1.0f);
    mChannels.push_back(ch);
    {
        // The voice is added even while muted, to keep both lists the same length and the volume
        // ready for a device that opens later.
        std::lock_guard lock(mMixer->Lock);
        Mixer::Voice v;
        v.Volume = MixVolume(ch.Volume);
        mMixer->Voices.push_back(v);
    }
    return static_cast<int>(mChannels.size()) - 1;
}

void MixerSound::Play(int channel, const std::string& clip) {
    // Channel and clip are both checked before anything changes, so a call that throws leaves the
    // channel as it was.
    Get(channel);
    auto it = mClips.find(clip);
    if (it == mClips.end()) throw std::runtime_error("sound: unknown clip " + clip);
    const ClipData& data = Made(it->second, clip);
    Settle(false);
    auto& ch = mChannels[static_cast<size_t>(channel)];
    ch.Clip = clip;
    ch.Started = true;
    ch.Until =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(data.Seconds));
    // Without an open device nothing uses up the samples, and Until alone tells when the clip is
    // over.
    if (!mAudioOpen) return;
    // The clip's samples stay where they are while the player lives (clips
    // are made once and never dropped), so the voice can point at them.
    std::lock_guard lock(mMixer->Lock);
    Mixer::Voice* v = mMixer->Find(channel);
    if (!v) return;
    // An empty clip must not sound: with a length of 0, Fill would never advance through its
    // period.
    v->Samples = data.Samples.empty() ? nullptr : data.Samples.data();
    v->Length = data.Samples.size();
    v->At = 0;
    v->Loop = ch.Loop;
}

// Clears both records of playing, Started for the muted estimate and Samples for the mix. The
// clip's name stays, so Clip still returns it.
void MixerSound::Stop(int channel) {
    Get(channel);
    Settle(false);
    mChannels[static_cast<size_t>(channel)].Started = false;
    std::lock_guard lock(mMixer->Lock);
    if (Mixer::Voice* v = mMixer->Find(channel)) v->Samples = nullptr;
}

void MixerSound::SetVolume(int channel, float volume) {
    Get(channel);
    Settle(false);
    auto& ch = mChannels[static_cast<size_t>(channel)];
    ch.Volume = std::clamp(volume, 0.0f, 1.0f);
    std::lock_guard lock(mMixer->Lock);
    if (Mixer::Voice* v = mMixer->Find(channel)) v->Volume = MixVolume(ch.Volume);
}

float MixerSound::Volume(int channel) const {
    return Get(channel).Volume;
}

int MixerSound::MixedVolume(int channel) const {
    Get(channel);
    if (!mAudioOpen) return 0;
    std::lock_guard lock(mMixer->Lock);
    return mMixer->Voices[static_cast<size_t>(channel)].Volume;
}

bool MixerSound::AnyPlaying() const {
    if (!mAudioOpen) return false;
    std::lock_guard lock(mMixer->Lock);
    return std::any_of(mMixer->Voices.begin(), mMixer->Voices.end(),
                       [](const Mixer::Voice& v) { return v.Samples != nullptr; });
}

// With a device the voice decides, read under the lock because the audio thread clears it at the
// clip's end. Without one the clock decides, and a looping channel plays until it is stopped.
bool MixerSound::IsPlaying(int channel) const {
    const auto& ch = Get(channel);
    if (mAudioOpen) {
        std::lock_guard lock(mMixer->Lock);
        return mMixer->Voices[static_cast<size_t>(channel)].Samples != nullptr;
    }
    if (!ch.Started) return false;
    return ch.Loop || std::chrono::steady_clock::now() < ch.Until;
}

std::string MixerSound::Clip(int channel) const {
    return Get(channel).Clip;
}

bool MixerSound::HasClip(const std::string& clip) const {
    return mClips.count(clip) > 0;
}

} // namespace Platform
