/*
 * Checks the synthesised sound cues, the mixer that plays them and the fake used by other tests.
 * The mixer is tried muted, with whatever device the machine has, and with two SDL drivers that
 * need no hardware: one discards the sound, the other writes it to a file. The recorded samples
 * are compared with samples computed here from the same clip. The SDL driver hint has to be set
 * before a MixerSound is made and is cleared afterwards, since it applies to the whole process.
 */
#include "platform/desktop/MixerSound.h"
#include "platform/SoundClips.h"
#include "support/fakes/FakeSound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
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
    // The counts must match, so a cue added to the library has to be added to this list as well.
    EXPECT_EQ(SoundClipNames().size(), wanted.size());
    for (const auto& name : wanted) {
        auto samples = SynthesiseClip(name, 22050);
        // 22050 / 50 = 441 samples, so a cue must last longer than 20 ms. This also keeps the
        // index from the end, used below, inside the clip.
        ASSERT_GT(samples.size(), 22050u / 50) << name;
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        // Loud enough to hear, yet with headroom below full scale.
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.8f) << name;
        EXPECT_LT(std::fabs(samples.front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(samples.back()), 1e-3f) << name;
        // Faded in and out: the first and last millisecond stay quiet, so
        // starting or ending the cue does not click.
        size_t ms = 22050 / 1000;
        float edge = 0;
        for (size_t i = 0; i < ms; ++i) {
            // Walks in from both ends at once: i = 0 looks at the first and the last sample. With
            // ms = 22 that is about one millisecond a side.
            edge = std::max({edge, std::fabs(samples[i]), std::fabs(samples[samples.size() - 1 - i])});
        }
        // Relative to the cue's own peak: at a peak of 0.8 the edges must stay under 0.2.
        EXPECT_LT(edge, 0.25f * peak) << name;
    }
    // Sample count divided by the rate gives seconds: about 52920 samples at 44100 make the 1.2
    // seconds expected below.
    double winner = SynthesiseClip("SoundWinner", 44100).size() / 44100.0;
    double warning = SynthesiseClip("SoundTimeWarning", 44100).size() / 44100.0;
    EXPECT_NEAR(winner, 1.2, 0.1);
    EXPECT_NEAR(warning, 2.0, 0.1);
    // Synthesis answers an unknown name with no samples; it is Play() that throws for one.
    EXPECT_TRUE(SynthesiseClip("NoSuchSound", 44100).empty());
}

TEST(MixerSound, ChannelVolumesAreKeptClampedAndChecked) {
    MixerSound sound(true);
    int a = sound.CreateChannel(false, 0.4f);
    int b = sound.CreateChannel(true, 2.0f);
    EXPECT_FLOAT_EQ(sound.Volume(a), 0.4f);
    // Volumes are held between 0 and 1: the 2.0 asked for is stored as 1, and the -1 below as 0.
    EXPECT_FLOAT_EQ(sound.Volume(b), 1.0f);
    sound.Play(a, "SoundButton");
    sound.SetVolume(a, 0.1f); // while playing
    sound.SetVolume(b, -1.0f);
    EXPECT_FLOAT_EQ(sound.Volume(a), 0.1f);
    EXPECT_FLOAT_EQ(sound.Volume(b), 0.0f);
    EXPECT_EQ(sound.Clip(a), "SoundButton");
    // A number outside 0 to 1 is clamped, but a channel that was never created is an error.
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
    // A muted player must still let a one-shot clip run out by itself; 150 ms leaves ample room.
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // the click is 60 ms long
    EXPECT_FALSE(sound.IsPlaying(once));
    EXPECT_TRUE(sound.IsPlaying(loop));
    sound.Stop(loop);
    EXPECT_FALSE(sound.IsPlaying(loop));

    EXPECT_THROW(sound.Play(once, "SoundNope"), std::runtime_error);
    EXPECT_THROW(sound.Play(9, "SoundButton"), std::runtime_error);
    EXPECT_THROW(sound.Stop(-1), std::runtime_error);
    // Only two channels were created, so 2 is refused like -1 and 9 are.
    EXPECT_THROW(sound.IsPlaying(2), std::runtime_error);
    EXPECT_THROW(sound.Clip(2), std::runtime_error);
}

TEST(MixerSound, OpensOrFallsBackToMuted) {
    // Muted() is not checked, because either outcome is allowed; the calls below must behave the
    // same with a device or without one.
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
    // Plays over the first clip without stopping it: both calls are recorded, and Clip() names the
    // later one.
    sound.Play(ch, "SoundFold");
    EXPECT_TRUE(sound.IsPlaying(ch));
    // Ends playback as if the clip had run out, even on a looping channel, and adds nothing to
    // Stops.
    sound.Finish(ch);
    EXPECT_FALSE(sound.IsPlaying(ch));
    sound.Stop(ch);
    EXPECT_EQ(sound.Plays, (std::vector<FakeSound::PlayCall>{{ch, "SoundYourTurn"}, {ch, "SoundFold"}}));
    EXPECT_EQ(sound.Stops, std::vector<int>{ch});
    // Stopping does not clear the name of the last clip.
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
        // The device opens in the background, so its state is checked only after this returns.
        sound.WaitUntilOpened();
        ASSERT_FALSE(sound.Muted()) << SDL_GetError();
        // Set before the wait, the volume must have reached the mixer's own scale: 0.25 becomes a
        // quarter of kFullVolume.
        EXPECT_EQ(sound.MixedVolume(quiet), MixerSound::kFullVolume / 4);
        EXPECT_EQ(sound.MixedVolume(loud), MixerSound::kFullVolume);
        // Played again now that the device is known to be open; the earlier call may have come
        // before it.
        sound.Play(loud, "SoundTimeWarning");
        EXPECT_TRUE(sound.IsPlaying(loud)) << "played through the device";
    }
    // The inner scope has destroyed the player, so its hold on SDL's audio must be gone.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is let go with the player";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

namespace {
// What the device was given, read back from SDL's disk audio driver (which
// writes every period it is handed to a file), from the first sound on.
std::vector<int16_t> Recorded(const std::string& path) {
    std::vector<int16_t> all;
    // A file that cannot be opened gives an empty result; the callers check the size before they
    // compare.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int16_t s[512];
        size_t n = 0;
        while ((n = std::fread(s, sizeof(int16_t), 512, f)) > 0)
            all.insert(all.end(), s, s + n);
        std::fclose(f);
    }
    auto first = std::find_if(all.begin(), all.end(), [](int16_t v) { return v != 0; });
    // Both sides sound alike: start on a left sample.
    const auto skip = std::distance(all.begin(), first) & ~1L;
    // Samples alternate left and right, so the start is rounded down to an even index: a first
    // sound at 7 starts the copy at 6. If all is silent, nothing is kept beyond a possible odd
    // last sample.
    return {all.begin() + skip, all.end()};
}

// A clip as the mixer hands it to the device: 16-bit stereo, scaled by the
// channel's volume the way SDL's mixing scales.
std::vector<int16_t> Expected(const std::string& clip, int volume) {
    std::vector<int16_t> out;
    for (float s : SynthesiseClip(clip, 44100)) {
        // Clamped first, because converting a float outside the range of int16_t is undefined. The
        // cast drops the fraction: 0.5 gives 16383.
        const auto v = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // The product is computed as int, so it does not overflow 16 bits. At half volume 16383
        // becomes 8191.
        const auto scaled = static_cast<int16_t>(v * volume / MixerSound::kFullVolume);
        // The clip is mono; the same value goes to the left and the right side.
        out.push_back(scaled);
        out.push_back(scaled);
    }
    // The quiet start of a clip is not told from the silence before it.
    auto first = std::find_if(out.begin(), out.end(), [](int16_t v) { return v != 0; });
    // Trimmed by the same rule as the recording, so that both start at the same sample and on the
    // same side.
    out.erase(out.begin(), out.begin() + (std::distance(out.begin(), first) & ~1L));
    return out;
}

// Polls at most 400 times with 5 ms between, about two seconds, so a clip that never ends fails
// the test and does not hang it.
bool WaitUntilQuiet(const MixerSound& sound, int channel) {
    for (int i = 0; i < 400 && sound.IsPlaying(channel); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !sound.IsPlaying(channel);
}
} // namespace

TEST(MixerSound, TheDeviceGetsEachClipAtItsChannelsVolumeAndLoopsWithoutAGap) {
    // The process id in the name keeps test programs running side by side from writing to the same
    // file.
    const std::string file = ::testing::TempDir() + "hp_mixer_" + std::to_string(::getpid()) + ".raw";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1); // periods as fast as they are mixed
    const auto once = Expected("SoundButton", MixerSound::kFullVolume / 2);
    {
        MixerSound sound;
        ASSERT_FALSE(sound.Muted()) << SDL_GetError();
        const int ch = sound.CreateChannel(false, 0.5f);
        sound.Play(ch, "SoundButton");
        ASSERT_TRUE(WaitUntilQuiet(sound, ch)) << "the clip ends";
    }
    // Read after the player has been destroyed, when the device is closed and the file complete.
    auto got = Recorded(file);
    // std::equal below takes the length from the expected clip and does not check the recording's,
    // so a short recording must stop the test here.
    ASSERT_GE(got.size(), once.size());
    EXPECT_TRUE(std::equal(once.begin(), once.end(), got.begin())) << "the clip, sample for sample";
    EXPECT_TRUE(std::all_of(got.begin() + static_cast<long>(once.size()), got.end(), [](int16_t v) {
        return v == 0;
    })) << "silence after it";

    const auto full = Expected("SoundButton", MixerSound::kFullVolume);
    // The full length of one turn in 16-bit values, two per sample, including the quiet start that
    // was trimmed from full. A 60 ms clip has 2646 samples, so a turn is 5292 values.
    const size_t period = SynthesiseClip("SoundButton", 44100).size() * 2;
    {
        MixerSound sound;
        ASSERT_FALSE(sound.Muted()) << SDL_GetError();
        const int ch = sound.CreateChannel(true, 1.0f);
        sound.Play(ch, "SoundButton");
        // Waits for four turns on disk, or about two seconds. The size check below needs at most
        // three, which leaves one to spare for silence recorded before the first sound.
        for (int i = 0; i < 400 && std::filesystem::file_size(file) < 4 * period * sizeof(int16_t); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(sound.IsPlaying(ch)) << "a loop goes on";
        sound.Stop(ch);
        EXPECT_FALSE(sound.IsPlaying(ch));
    }
    got = Recorded(file);
    ASSERT_GE(got.size(), full.size() + 2 * period);
    for (size_t turn = 0; turn < 2; ++turn) {
        // Turn 0 is compared at index 0 and turn 1 exactly one period later. A gap between the
        // turns would shift the second and break the match.
        EXPECT_TRUE(std::equal(full.begin(), full.end(), got.begin() + static_cast<long>(turn * period)))
            << "turn " << turn << " of the loop";
    }
    std::remove(file.c_str());
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    // Clears the driver choice, as the lines above clear the disk settings, so that later tests do
    // not record to a file.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}
