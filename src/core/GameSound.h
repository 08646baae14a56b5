#pragma once
#include "engine/Node.h"

#include <string>

// The sound cues. Five channels: a looping background channel and four
// effect channels; playing a cue cuts whatever its channel was playing.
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
    void CreateChannels();
    void Play(const char* cue, int channel, const char* clip, bool stopFirst = false);
};
