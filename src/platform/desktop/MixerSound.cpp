#include "platform/desktop/MixerSound.h"

#include "platform/Log.h"
#include "platform/SoundClips.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Platform {
namespace {
constexpr int kRate = 44100;
}

MixerSound::Opened MixerSound::Open() {
    Opened o;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("sound: no audio subsystem, running muted: ") + SDL_GetError());
        return o;
    }
    o.SdlAudio = true;
    // Exact format: SDL converts for the device, so the clips can be made
    // once at this rate.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0) {
        o.Device = true;
        return o;
    }
    Log::Warn(std::string("sound: cannot open audio, running muted: ") + Mix_GetError());
    // Without a device the subsystem would only keep its device watch running
    // (a thread that wakes ten times a second).
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    o.SdlAudio = false;
    return o;
}

MixerSound::MixerSound(bool muted, bool inBackground) {
    // The clips are made when first played: the start does not wait for them.
    for (const auto& name : SoundClipNames())
        mClips.emplace(name, ClipData{});
    if (muted) return;
    if (inBackground) {
        auto* result = new std::promise<Opened>();
        mOpening = result->get_future();
        mOpener = SDL_CreateThread(
            [](void* promise) {
                std::unique_ptr<std::promise<Opened>> p(static_cast<std::promise<Opened>*>(promise));
                p->set_value(Open());
                return 0;
            },
            "sound", result);
        if (!mOpener) {
            delete result; // no thread: opened here after all
            const Opened o = Open();
            mOpening = {};
            mSdlAudioInit = o.SdlAudio;
            mAudioOpen = o.Device;
        }
        return;
    }
    const Opened o = Open();
    mSdlAudioInit = o.SdlAudio;
    mAudioOpen = o.Device;
}

void MixerSound::WaitUntilOpened() {
    Settle(true);
}

void MixerSound::Settle(bool wait) {
    if (!mOpening.valid()) return;
    if (!wait && mOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const Opened o = mOpening.get();
    SDL_WaitThread(mOpener, nullptr);
    mOpener = nullptr;
    mSdlAudioInit = o.SdlAudio;
    mAudioOpen = o.Device;
    if (!mAudioOpen || mChannels.empty()) return;
    Mix_AllocateChannels(static_cast<int>(mChannels.size()) + 8);
    for (size_t i = 0; i < mChannels.size(); ++i)
        Mix_Volume(static_cast<int>(i), static_cast<int>(mChannels[i].Volume * MIX_MAX_VOLUME + 0.5f));
}

MixerSound::ClipData& MixerSound::Made(ClipData& clip, const std::string& name) {
    if (clip.Made) return clip;
    clip.Made = true;
    const auto mono = SynthesiseClip(name, kRate);
    clip.Seconds = static_cast<double>(mono.size()) / kRate;
    clip.Samples.reserve(mono.size() * 2);
    for (float s : mono) {
        auto v = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        clip.Samples.push_back(v);
        clip.Samples.push_back(v);
    }
    return clip;
}

MixerSound::~MixerSound() {
    Settle(true);
    if (mAudioOpen) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : mClips) {
            if (clip.Chunk) Mix_FreeChunk(clip.Chunk);
        }
        Mix_CloseAudio();
    }
    if (mSdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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
    int id = static_cast<int>(mChannels.size()) - 1;
    if (mAudioOpen) {
        if (Mix_AllocateChannels(-1) < static_cast<int>(mChannels.size())) {
            Mix_AllocateChannels(static_cast<int>(mChannels.size()) + 8);
        }
        Mix_Volume(id, static_cast<int>(ch.Volume * MIX_MAX_VOLUME));
    }
    return id;
}

void MixerSound::Play(int channel, const std::string& clip) {
    Get(channel);
    auto it = mClips.find(clip);
    if (it == mClips.end()) throw std::runtime_error("sound: unknown clip " + clip);
    Made(it->second, clip);
    Settle(false);
    if (mAudioOpen && !it->second.Chunk && !it->second.Samples.empty())
        it->second.Chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(it->second.Samples.data()),
                              static_cast<Uint32>(it->second.Samples.size() * sizeof(int16_t)));
    auto& ch = mChannels[static_cast<size_t>(channel)];
    ch.Clip = clip;
    ch.Started = true;
    ch.Until =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(it->second.Seconds));
    if (mAudioOpen && it->second.Chunk) {
        Mix_HaltChannel(channel);
        if (Mix_PlayChannel(channel, it->second.Chunk, ch.Loop ? -1 : 0) < 0) {
            Log::Warn(std::string("sound: cannot play ") + clip + ": " + Mix_GetError());
        }
    }
}

void MixerSound::Stop(int channel) {
    Get(channel);
    Settle(false);
    mChannels[static_cast<size_t>(channel)].Started = false;
    if (mAudioOpen) Mix_HaltChannel(channel);
}

void MixerSound::SetVolume(int channel, float volume) {
    Get(channel);
    Settle(false);
    auto& ch = mChannels[static_cast<size_t>(channel)];
    ch.Volume = std::clamp(volume, 0.0f, 1.0f);
    if (mAudioOpen) Mix_Volume(channel, static_cast<int>(ch.Volume * MIX_MAX_VOLUME + 0.5f));
}

float MixerSound::Volume(int channel) const {
    return Get(channel).Volume;
}

bool MixerSound::IsPlaying(int channel) const {
    const auto& ch = Get(channel);
    if (mAudioOpen) return Mix_Playing(channel) != 0;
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
