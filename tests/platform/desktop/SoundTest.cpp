#include "platform/desktop/MixerSound.h"
#include "platform/SoundClips.h"
#include "support/fakes/FakeSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

using namespace Platform;

TEST(SoundClips, EveryCueIsAudibleBoundedAndClickFree) {
    const std::vector<std::string> wanted = {
        "SoundKeepAllMoney", "SoundFold",        "SoundCheck",    "SoundCall",       "SoundYourTurn",
        "SoundTimeWarning",  "SoundWinner",      "SoundPopup",    "SoundCardGood",   "SoundCardBad",
        "SoundCardGive",     "SoundCardShuffle", "SoundGiftGood", "SoundGiftBad",    "SoundEggDrop",
        "SoundBombDrop",     "SoundWaterDrop",   "SoundButton",   "SoundChip",       "SoundGiftRose",
        "SoundGiftBeer",     "SoundGiftCake",    "SoundGiftKiss", "SoundGiftTomato", "SoundGiftDiamond"};
    EXPECT_EQ(SoundClipNames().size(), wanted.size());
    for (const auto& name : wanted) {
        auto samples = SynthesiseClip(name, 22050);
        ASSERT_GT(samples.size(), 22050u / 50) << name;
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.8f) << name;
        EXPECT_LT(std::fabs(samples.front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(samples.back()), 1e-3f) << name;
        // Faded in and out: the first and last millisecond stay quiet, so
        // starting or ending the cue does not click.
        size_t ms = 22050 / 1000;
        float edge = 0;
        for (size_t i = 0; i < ms; ++i) {
            edge = std::max({edge, std::fabs(samples[i]), std::fabs(samples[samples.size() - 1 - i])});
        }
        EXPECT_LT(edge, 0.25f * peak) << name;
    }
    double winner = SynthesiseClip("SoundWinner", 44100).size() / 44100.0;
    double warning = SynthesiseClip("SoundTimeWarning", 44100).size() / 44100.0;
    EXPECT_NEAR(winner, 1.2, 0.1);
    EXPECT_NEAR(warning, 2.0, 0.1);
    EXPECT_TRUE(SynthesiseClip("NoSuchSound", 44100).empty());
}

TEST(MixerSound, ChannelVolumesAreKeptClampedAndChecked) {
    MixerSound sound(true);
    int a = sound.CreateChannel(false, 0.4f);
    int b = sound.CreateChannel(true, 2.0f);
    EXPECT_FLOAT_EQ(sound.Volume(a), 0.4f);
    EXPECT_FLOAT_EQ(sound.Volume(b), 1.0f);
    sound.Play(a, "SoundButton");
    sound.SetVolume(a, 0.1f); // while playing
    sound.SetVolume(b, -1.0f);
    EXPECT_FLOAT_EQ(sound.Volume(a), 0.1f);
    EXPECT_FLOAT_EQ(sound.Volume(b), 0.0f);
    EXPECT_EQ(sound.Clip(a), "SoundButton");
    EXPECT_THROW(sound.SetVolume(7, 0.5f), std::runtime_error);
    EXPECT_THROW((void)sound.Volume(-1), std::runtime_error);
}

TEST(MixerSound, MutedPlayerTracksClipsAndRejectsUnknowns) {
    MixerSound sound(true);
    EXPECT_TRUE(sound.Muted());
    int once = sound.CreateChannel(false, 0.5f);
    int loop = sound.CreateChannel(true, 1.0f);
    EXPECT_TRUE(sound.HasClip("SoundButton"));
    EXPECT_FALSE(sound.HasClip("SoundNope"));
    EXPECT_EQ(sound.Clip(once), "");
    EXPECT_FALSE(sound.IsPlaying(once));

    sound.Play(once, "SoundButton");
    sound.Play(loop, "SoundTimeWarning");
    EXPECT_EQ(sound.Clip(once), "SoundButton");
    EXPECT_TRUE(sound.IsPlaying(once));
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // the click is 60 ms long
    EXPECT_FALSE(sound.IsPlaying(once));
    EXPECT_TRUE(sound.IsPlaying(loop));
    sound.Stop(loop);
    EXPECT_FALSE(sound.IsPlaying(loop));

    EXPECT_THROW(sound.Play(once, "SoundNope"), std::runtime_error);
    EXPECT_THROW(sound.Play(9, "SoundButton"), std::runtime_error);
    EXPECT_THROW(sound.Stop(-1), std::runtime_error);
    EXPECT_THROW(sound.IsPlaying(2), std::runtime_error);
    EXPECT_THROW(sound.Clip(2), std::runtime_error);
}

TEST(MixerSound, OpensOrFallsBackToMuted) {
    MixerSound sound; // no audio device on a build machine: must still work
    int ch = sound.CreateChannel(false, 1.0f);
    sound.Play(ch, "SoundChip");
    EXPECT_EQ(sound.Clip(ch), "SoundChip");
    sound.Stop(ch);
    EXPECT_FALSE(sound.IsPlaying(ch));
}

TEST(FakeSound, RecordsAndLetsTheTestDrivePlayback) {
    FakeSound sound;
    int ch = sound.CreateChannel(true, 0.3f);
    sound.Play(ch, "SoundYourTurn");
    sound.Play(ch, "SoundFold");
    EXPECT_TRUE(sound.IsPlaying(ch));
    sound.Finish(ch);
    EXPECT_FALSE(sound.IsPlaying(ch));
    sound.Stop(ch);
    EXPECT_EQ(sound.Plays, (std::vector<FakeSound::PlayCall>{{ch, "SoundYourTurn"}, {ch, "SoundFold"}}));
    EXPECT_EQ(sound.Stops, std::vector<int>{ch});
    EXPECT_EQ(sound.Clip(ch), "SoundFold");
    EXPECT_TRUE(sound.Loops(ch));
    EXPECT_THROW(sound.Play(ch, "SoundNope"), std::runtime_error);
    EXPECT_THROW(sound.Play(ch + 1, "SoundFold"), std::runtime_error);
}

TEST(MixerSound, ADeviceOpenedInTheBackgroundTakesTheChannelsMadeMeanwhile) {
    // SDL's dummy audio driver: a device that plays into nothing, always there.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        MixerSound sound(false, true);
        const int quiet = sound.CreateChannel(false, 0.25f); // may come before the device is open
        const int loud = sound.CreateChannel(true, 1.0f);
        sound.Play(loud, "SoundTimeWarning");
        sound.WaitUntilOpened();
        ASSERT_FALSE(sound.Muted()) << SDL_GetError();
        EXPECT_EQ(Mix_Volume(quiet, -1), MIX_MAX_VOLUME / 4);
        EXPECT_EQ(Mix_Volume(loud, -1), MIX_MAX_VOLUME);
        sound.Play(loud, "SoundTimeWarning");
        EXPECT_TRUE(sound.IsPlaying(loud)) << "played through the device";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is let go with the player";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}
