#pragma once
#include "engine/Node.h"

#include <string>

// The sound cues. Five channels: a looping background channel and four
// effect channels; playing a cue cuts whatever its channel was playing.
// The player's settings scale them: music the background channel, effects the
// four others, and sound off silences all five (cues still run, unheard).
class GameSound : public Engine::Component {
  public:
    static GameSound* reference;
    GameSound();
    ~GameSound() override;

    int asSBG = -1;
    int asSFX = -1;
    int asSFX2 = -1;
    int asSFX3 = -1;
    int asSFX4 = -1;

    // Levels 0..100 of the channels' own volume; applied at once, to clips
    // already playing too. The constructor applies the saved settings.
    void SetLevels(bool soundOn, int musicVolume, int effectsVolume);
    bool SoundOn() const { return mSoundOn; }
    int MusicVolume() const { return mMusic; }
    int EffectsVolume() const { return mEffects; }
    // The cue the effects slider plays when let go.
    void PlayTestCue() { PlaySoundChip(); }
    // The channels' volume before the player's levels.
    static constexpr float BaseVolume = 0.4f;

    void PlaySoundButton();
    void PlaySoundPopup();
    void PlaySoundKeepAllMoney();
    void PlaySoundFold();
    void PlaySoundCheck();
    void PlaySoundCall();
    void PlaySoundYourTurn();
    void PlaySoundTimeWarning();
    void StopSoundTimeWarning();
    void PlaySoundWinner();
    void PlaySoundCardGive();
    void PlaySoundCardShuffle();
    void PlaySoundCardGood();
    void PlaySoundCardBad();
    void PlaySoundChip();
    void PlaySoundGiftGood();
    void PlaySoundGiftBad();
    void PlaySoundEggDrop();
    void PlaySoundBombDrop();
    void PlaySoundWaterDrop();
    // A gift's own clip, on the second effect channel.
    void PlaySoundGift(const std::string& clip);

  private:
    friend GameSound& Sound();
    struct SilentTag {};
    // The silent stand-in: no channels, not the reference, plays nothing.
    explicit GameSound(SilentTag) : mSilent(true) {}
    void CreateChannels();
    void ApplyLevels();
    bool mSilent = false;
    bool mSoundOn = true;
    int mMusic = 100;
    int mEffects = 100;
    void Play(const char* cue, int channel, const char* clip, bool stopFirst = false);
};

// The game's sound cues, or a silent stand-in while there are none (before
// the scene is built, in tests without sound): Sound().PlaySoundButton().
GameSound& Sound();
