/*
 * Plays the game's sound cues on five channels, one for music and four for effects, at levels
 * taken from the player's settings. The constructor creates the channels first and sets the levels
 * second, because ApplyLevels returns early while the music channel is negative. Most cues are
 * one-line calls to Play, which picks nothing itself: channel, clip and whether to stop first come
 * from the caller. Standard exceptions from the sound service are logged and go no further, so a
 * failing cue does not interrupt the game.
 */
#include "core/GameSound.h"
#include "core/PlayerSettings.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Sound.h"

#include <algorithm>

GameSound* GameSound::reference = nullptr;

GameSound::GameSound() {
    reference = this;
    RunWhenInactive = true;
    CreateChannels();
    // Without stored preferences the members' initial levels are applied instead.
    if (Platform::Services::IsInstalled() && Platform::Services::Get().Prefs) {
        const auto saved = PlayerSettings::Load(*Platform::Services::Get().Prefs);
        SetLevels(saved.SoundOn, saved.MusicVolume, saved.EffectsVolume);
    } else {
        ApplyLevels();
    }
}

GameSound& Sound() {
    if (GameSound::reference) return *GameSound::reference;
    // Used only while no real GameSound exists; the reference is tested on each call, so the real
    // one takes over once it is created.
    static GameSound silent{GameSound::SilentTag{}};
    return silent;
}

GameSound::~GameSound() {
    if (reference == this) reference = nullptr;
}

void GameSound::CreateChannels() {
    try {
        // If a call throws, the channels after it keep their initial values and the constructor
        // carries on.
        auto& sound = *Platform::Services::Get().Sound;
        asSBG = sound.CreateChannel(true, BaseVolume);
        asSFX = sound.CreateChannel(false, BaseVolume);
        asSFX2 = sound.CreateChannel(false, BaseVolume);
        asSFX3 = sound.CreateChannel(false, BaseVolume);
        asSFX4 = sound.CreateChannel(false, BaseVolume);
    } catch (const std::exception& e) {
        Platform::Log::Write(std::string("GameSound() ") + e.what());
    }
}

void GameSound::SetLevels(bool soundOn, int musicVolume, int effectsVolume) {
    mSoundOn = soundOn;
    // Out-of-range volumes are pulled in, so 130 becomes 100 and -5 becomes 0.
    mMusic = std::clamp(musicVolume, 0, 100);
    mEffects = std::clamp(effectsVolume, 0, 100);
    ApplyLevels();
}

void GameSound::ApplyLevels() {
    if (!Platform::Services::IsInstalled() || !Platform::Services::Get().Sound || asSBG < 0) return;
    try {
        auto& sound = *Platform::Services::Get().Sound;
        // Each level is a percentage of BaseVolume: 40 gives 0.4 times BaseVolume. Sound off sets
        // the channels to 0 but leaves mMusic and mEffects alone, so turning it on again brings
        // the old levels back.
        const float music = mSoundOn ? BaseVolume * static_cast<float>(mMusic) / 100.f : 0.f;
        const float effects = mSoundOn ? BaseVolume * static_cast<float>(mEffects) / 100.f : 0.f;
        sound.SetVolume(asSBG, music);
        for (int channel : {asSFX, asSFX2, asSFX3, asSFX4})
            sound.SetVolume(channel, effects);
    } catch (const std::exception& e) {
        Platform::Log::Write(std::string("SetLevels() ") + e.what());
    }
}

// The cue name serves only the log message. With stopFirst the channel is stopped before the new
// clip starts.
void GameSound::Play(const char* cue, int channel, const char* clip, bool stopFirst) {
    // The silent instance leaves before it reaches the platform services, which may not be
    // installed.
    if (mSilent) return;
    try {
        auto& sound = *Platform::Services::Get().Sound;
        if (stopFirst) sound.Stop(channel);
        sound.Play(channel, clip);
    } catch (const std::exception& e) {
        Platform::Log::Write(std::string(cue) + "() " + e.what());
    }
}

void GameSound::PlaySoundButton() {
    Play("PlaySoundButton", asSFX3, "SoundButton");
}
void GameSound::PlaySoundPopup() {
    Play("PlaySoundPopup", asSFX, "SoundPopup");
}
void GameSound::PlaySoundKeepAllMoney() {
    Play("PlaySoundKeepAllMoney", asSFX, "SoundKeepAllMoney");
}
// Fold, check and call share a channel and stop it first, so when actions follow quickly the
// newest one replaces whatever is still sounding there.
void GameSound::PlaySoundFold() {
    Play("PlaySoundFold", asSFX, "SoundFold", true);
}
void GameSound::PlaySoundCheck() {
    Play("PlaySoundCheck", asSFX, "SoundCheck", true);
}
void GameSound::PlaySoundCall() {
    Play("PlaySoundCall", asSFX, "SoundCall", true);
}
void GameSound::PlaySoundYourTurn() {
    Play("PlaySoundYourTurn", asSFX3, "SoundYourTurn");
}

// Does not use Play because it must ask whether the channel is busy. A warning that is still
// sounding also counts, so repeated calls do not restart it.
void GameSound::PlaySoundTimeWarning() {
    try {
        auto& sound = *Platform::Services::Get().Sound;
        if (sound.IsPlaying(asSFX2)) return; // a gift sound keeps the warning away
        sound.Play(asSFX2, "SoundTimeWarning");
    } catch (const std::exception& e) {
        Platform::Log::Write(std::string("PlaySoundTimeWarning() ") + e.what());
    }
}

void GameSound::StopSoundTimeWarning() {
    if (mSilent) return;
    try {
        // Stops whatever is on this channel, which PlaySoundGift uses too.
        Platform::Services::Get().Sound->Stop(asSFX2);
    } catch (const std::exception& e) {
        Platform::Log::Write(std::string("StopSoundTimeWarning() ") + e.what());
    }
}

void GameSound::PlaySoundWinner() {
    Play("PlaySoundWinner", asSFX, "SoundWinner");
}
void GameSound::PlaySoundCardGive() {
    Play("PlaySoundCardGive", asSFX, "SoundCardGive");
}
void GameSound::PlaySoundCardShuffle() {
    Play("PlaySoundCardShuffle", asSFX, "SoundCardShuffle");
}
void GameSound::PlaySoundCardGood() {
    Play("PlaySoundCardGood", asSFX4, "SoundCardGood");
}
void GameSound::PlaySoundCardBad() {
    Play("PlaySoundCardBad", asSFX4, "SoundCardBad");
}
void GameSound::PlaySoundChip() {
    Play("PlaySoundChip", asSFX3, "SoundChip");
}
// Goes to asSFX4, so unlike PlaySoundGift it does not hold back the time warning.
void GameSound::PlaySoundGiftGood() {
    Play("PlaySoundGiftGood", asSFX4, "SoundGiftGood");
}
void GameSound::PlaySoundGiftBad() {
    Play("PlaySoundGiftBad", asSFX4, "SoundGiftBad");
}
void GameSound::PlaySoundEggDrop() {
    Play("PlaySoundEggDrop", asSFX4, "SoundEggDrop");
}
void GameSound::PlaySoundBombDrop() {
    Play("PlaySoundBombDrop", asSFX4, "SoundBombDrop");
}
void GameSound::PlaySoundWaterDrop() {
    Play("PlaySoundWaterDrop", asSFX4, "SoundWaterDrop");
}

// The caller names the clip. It plays on asSFX2, the channel PlaySoundTimeWarning checks, and that
// is how a gift keeps the warning away.
void GameSound::PlaySoundGift(const std::string& clip) {
    Play("PlaySoundGift", asSFX2, clip.c_str());
}
