/*
 * Synthesises short sound cues from sine tones and filtered noise, with no audio files involved.
 * SynthesiseClip looks a name up in a table of recipes; the recipe sizes a silent buffer for the
 * requested rate, adds its sounds into it at given times, and ends with a normalising pass that
 * hands the samples over. Overlapping sounds simply sum, so gains matter only relative to one
 * another within a clip. The noise generator starts from the same state for each clip, which makes
 * the output repeatable.
 */
#include "platform/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace Platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Small deterministic noise source so every run sounds the same.
class Noise {
  public:
    // One xorshift step, then the 32-bit state is mapped onto -1..1: 2147483648 gives 0 and the
    // top of the range gives 1. The shifts need a non-zero starting state, since zero would
    // reproduce itself for ever.
    float Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<float>(mState) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t mState = 0x9E3779B9u;
};

// One clip under construction. Tone and NoiseBurst add to the buffer, so their sounds may overlap;
// Finish comes last and only once, because it moves the buffer out.
class Builder {
  public:
    // The length is cut to whole samples: 0.45 s at 44100 Hz gives 19845.
    Builder(int rate, double seconds) : mRate(rate), mSamples(static_cast<size_t>(rate * seconds), 0.0f) {}

    // A tone gliding from f0 to f1 Hz with an attack/exponential-decay envelope.
    // harmonics adds overtones at 2x, 3x ... with falling weight.
    void Tone(double at, double length, double f0, double f1, float gain, double attack, double decay,
              int harmonics = 1) {
        double phase = 0;
        ForEach(at, length, [&](size_t i, double t) {
            double f = f0 + (f1 - f0) * (t / length);
            // The phase is summed sample by sample because the frequency moves. Taking sin(2 * pi
            // * f * t) instead would overshoot: a glide from 500 to 1100 Hz would end at 1700 Hz.
            phase += 2 * kPi * f / mRate;
            double v = 0;
            // The weights are 1, 1/4, 1/9 and so on, so the fundamental still leads. The highest
            // overtone, harmonics * f, must stay below half the sample rate or it folds down to
            // another pitch.
            for (int h = 1; h <= harmonics; ++h)
                v += std::sin(phase * h) / (h * h);
            mSamples[i] += static_cast<float>(v * gain * Envelope(t, length, attack, decay));
        });
    }

    // Noise through a one-pole low-pass (cutoff in Hz) or, with highPass, the
    // difference of noise and that low-pass.
    void NoiseBurst(double at, double length, double cutoff, float gain, double attack, double decay,
                    bool highPass = false) {
        // The share of the gap between noise and filter output that is closed at each sample: a
        // cutoff of 1500 at 44100 Hz gives about 0.19. Higher cutoffs bring it closer to 1, which
        // lets more of the noise through.
        double alpha = 1 - std::exp(-2 * kPi * cutoff / mRate);
        double low = 0;
        ForEach(at, length, [&](size_t i, double t) {
            double n = mNoise.Next();
            low += alpha * (n - low);
            double v = highPass ? n - low : low;
            mSamples[i] += static_cast<float>(v * gain * Envelope(t, length, attack, decay));
        });
    }

    // A short percussive knock: a low sine thump plus a little noise.
    void Knock(double at, double freq, float gain) {
        // With freq 140 the thump falls from 224 to 140 Hz within 90 ms; the noise is over after
        // 30 ms and colours only the strike.
        Tone(at, 0.09, freq * 1.6, freq, gain, 0.002, 0.025);
        NoiseBurst(at, 0.03, 2500, gain * 0.6f, 0.001, 0.008);
    }

    // A bright click of a chip or button.
    void Click(double at, double freq, float gain) {
        Tone(at, 0.05, freq, freq * 0.9, gain, 0.001, 0.012, 3);
        NoiseBurst(at, 0.02, 6000, gain * 0.5f, 0.0005, 0.005, true);
    }

    // Scales the clip so that its largest absolute sample becomes peak, whatever the gains summed
    // to, and then fades the edges.
    std::vector<float> Finish(float peak = 0.7f) {
        float maxAbs = 0;
        for (float s : mSamples)
            maxAbs = std::max(maxAbs, std::fabs(s));
        // A silent or empty buffer has no peak to scale by; the factor 0 avoids a division by
        // zero.
        float scale = maxAbs > 0 ? peak / maxAbs : 0;
        // 5 ms fades at both ends guarantee silence at the edges.
        size_t fade = std::min(mSamples.size() / 2, static_cast<size_t>(mRate * 0.005));
        // At 44100 Hz the fade is 220 samples: the first and last samples get the factor 0, their
        // neighbours 1/220. Limiting the fade to half the buffer keeps the two ramps from
        // overlapping in a very short clip.
        for (size_t i = 0; i < mSamples.size(); ++i) {
            float g = scale;
            if (i < fade) g *= static_cast<float>(i) / fade;
            size_t fromEnd = mSamples.size() - 1 - i;
            if (fromEnd < fade) g *= static_cast<float>(fromEnd) / fade;
            mSamples[i] *= g;
        }
        // Returning a member by name would copy the buffer, hence the explicit move.
        return std::move(mSamples);
    }

  private:
    // Multiplies a linear rise over attack, an exponential fall that begins once the attack is
    // over, and the release; t counts from the sound's own start. With attack 0.002 and decay
    // 0.025 the gain is 0.5 at 1 ms, 1 at 2 ms and about 0.37 at 27 ms. An attack or decay of 0
    // switches that factor off instead of dividing by it.
    static double Envelope(double t, double length, double attack, double decay) {
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double d = decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0;
        // A short release at the very end so a cut-off tail does not click.
        double release = std::min(1.0, (length - t) / 0.004);
        return a * d * std::max(0.0, release);
    }

    // Calls body with the buffer index and the seconds since the sound's start. A sound that would
    // run past the buffer is cut there, and the fade in Finish softens the cut. Neither at nor
    // length may be negative, as both are converted to size_t.
    template <typename F> void ForEach(double at, double length, F&& body) {
        size_t start = static_cast<size_t>(at * mRate);
        size_t count = static_cast<size_t>(length * mRate);
        for (size_t k = 0; k < count && start + k < mSamples.size(); ++k) {
            body(start + k, static_cast<double>(k) / mRate);
        }
    }

    int mRate;
    std::vector<float> mSamples;
    Noise mNoise;
};

// Equal temperament, twelve semitones to the octave: 0 gives 440 Hz, 3 about 523 Hz, 12 gives 880
// Hz and -7 about 294 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

using Recipe = std::function<std::vector<float>(int)>;

// Built on the first call and then shared unchanged. Adding an entry is enough to add a cue,
// because SoundClipNames and SynthesiseClip both read this table. Recipes take the sample rate and
// work in seconds and Hz, so a cue keeps its pitch and length at another rate.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> kRecipes = {
        {"SoundKeepAllMoney",
         [](int r) {
             Builder b(r, 0.45);
             // The pitches run 2600, 2780, 2960, 2600, 2780 Hz while the gain drops from 0.5 to
             // 0.3.
             for (int i = 0; i < 5; ++i)
                 b.Click(0.02 + i * 0.07, 2600 + 180 * (i % 3), 0.5f - i * 0.05f);
             b.NoiseBurst(0.0, 0.42, 1800, 0.12f, 0.05, 0.2);
             return b.Finish();
         }},
        {"SoundFold",
         [](int r) {
             Builder b(r, 0.35);
             // The 80 ms attack makes the noise swell in rather than strike.
             b.NoiseBurst(0.0, 0.34, 1500, 0.8f, 0.08, 0.1);
             return b.Finish(0.5f);
         }},
        {"SoundCheck",
         [](int r) {
             Builder b(r, 0.3);
             b.Knock(0.01, 140, 0.8f);
             b.Knock(0.15, 150, 0.7f);
             return b.Finish();
         }},
        {"SoundCall",
         [](int r) {
             Builder b(r, 0.25);
             b.Click(0.005, 3100, 0.7f);
             // Starts 10 ms before the first click has ended, so the two overlap.
             b.Click(0.045, 2500, 0.5f);
             return b.Finish();
         }},
        {"SoundYourTurn",
         [](int r) {
             Builder b(r, 0.6);
             b.Tone(0.0, 0.3, Note(7), Note(7), 0.5f, 0.005, 0.12, 3);     // E5
             b.Tone(0.14, 0.45, Note(14), Note(14), 0.5f, 0.005, 0.16, 3); // B5
             return b.Finish();
         }},
        {"SoundTimeWarning",
         [](int r) {
             Builder b(r, 2.0);
             // Clicks a quarter of a second apart, alternately 2200 and 1800 Hz; the last starts
             // at 1.77 s, inside the 2 s buffer.
             for (int i = 0; i < 8; ++i)
                 b.Click(0.02 + i * 0.25, i % 2 ? 1800 : 2200, 0.6f);
             return b.Finish(0.6f);
         }},
        {"SoundWinner",
         [](int r) {
             Builder b(r, 1.25);
             const int steps[] = {3, 7, 10, 15}; // C5 E5 G5 C6
             // The notes start 0.12 s apart but last 0.35 s, so they ring into each other before
             // the full chord enters at 0.5 s.
             for (int i = 0; i < 4; ++i)
                 b.Tone(i * 0.12, 0.35, Note(steps[i]), Note(steps[i]), 0.45f, 0.006, 0.14, 3);
             for (int s : steps)
                 b.Tone(0.5, 0.74, Note(s), Note(s), 0.3f, 0.01, 0.3, 2);
             return b.Finish();
         }},
        {"SoundPopup",
         [](int r) {
             Builder b(r, 0.12);
             b.Tone(0.0, 0.11, 500, 1100, 0.8f, 0.003, 0.04);
             return b.Finish(0.6f);
         }},
        {"SoundCardGood",
         [](int r) {
             Builder b(r, 0.7);
             for (int s : {3, 7, 10})
                 b.Tone(0.0, 0.68, Note(s), Note(s), 0.4f, 0.008, 0.22, 3);
             return b.Finish();
         }},
        {"SoundCardBad",
         [](int r) {
             Builder b(r, 0.6);
             // Slides from 440 to about 294 Hz, evenly in Hz rather than in semitones.
             b.Tone(0.0, 0.58, Note(0), Note(-7), 0.6f, 0.01, 0.25, 2);
             return b.Finish(0.6f);
         }},
        {"SoundCardGive",
         [](int r) {
             Builder b(r, 0.14);
             b.NoiseBurst(0.0, 0.13, 5000, 0.8f, 0.004, 0.035, true);
             return b.Finish(0.55f);
         }},
        {"SoundCardShuffle",
         [](int r) {
             Builder b(r, 0.9);
             // Each burst lasts 50 ms and starts 58 ms after the one before; the 8 ms gaps keep
             // the flicks distinct above the quiet noise bed.
             for (int i = 0; i < 14; ++i)
                 b.NoiseBurst(0.02 + i * 0.058, 0.05, 4000, 0.6f, 0.002, 0.015, true);
             b.NoiseBurst(0.0, 0.88, 900, 0.15f, 0.1, 0.5);
             return b.Finish(0.55f);
         }},
        {"SoundGiftGood",
         [](int r) {
             Builder b(r, 0.8);
             const int steps[] = {10, 14, 17, 22};
             for (int i = 0; i < 4; ++i)
                 b.Tone(i * 0.08, 0.45, Note(steps[i]), Note(steps[i]), 0.4f, 0.003, 0.15, 2);
             return b.Finish();
         }},
        {"SoundGiftBad",
         [](int r) {
             Builder b(r, 0.7);
             b.Tone(0.0, 0.3, Note(-2), Note(-4), 0.5f, 0.01, 0.15, 3);
             // Begins 50 ms before the first slide ends and goes lower, from about 311 to 233 Hz.
             b.Tone(0.25, 0.43, Note(-6), Note(-11), 0.5f, 0.01, 0.2, 3);
             return b.Finish(0.6f);
         }},
        {"SoundEggDrop",
         [](int r) {
             Builder b(r, 0.4);
             b.Tone(0.0, 0.12, 900, 300, 0.4f, 0.005, 0.05);
             // The noise starts at 0.12 s, exactly when the falling tone ends, so the two times
             // must change together.
             b.NoiseBurst(0.12, 0.25, 1200, 0.9f, 0.002, 0.06);
             return b.Finish(0.6f);
         }},
        {"SoundBombDrop",
         [](int r) {
             Builder b(r, 1.0);
             b.Tone(0.0, 0.35, 1400, 500, 0.25f, 0.02, 0.3);
             // Noise and boom start together at 0.35 s, as the falling tone ends. Their higher
             // gains set the clip's peak, which leaves that tone quieter after scaling.
             b.NoiseBurst(0.35, 0.64, 400, 1.0f, 0.003, 0.2);
             b.Tone(0.35, 0.5, 70, 40, 0.8f, 0.003, 0.18);
             return b.Finish(0.75f);
         }},
        {"SoundWaterDrop",
         [](int r) {
             Builder b(r, 0.25);
             b.Tone(0.0, 0.2, 700, 1600, 0.8f, 0.002, 0.05);
             return b.Finish(0.6f);
         }},
        // The gifts' own sounds, played as each gift lands.
        {"SoundGiftRose",
         [](int r) {
             Builder b(r, 0.9);
             const int steps[] = {15, 19, 22, 27, 31}; // C6 E6 G6 C7 E7, a harp run
             for (int i = 0; i < 5; ++i)
                 b.Tone(i * 0.06, 0.6, Note(steps[i]), Note(steps[i]), 0.35f, 0.002, 0.2, 3);
             b.NoiseBurst(0.0, 0.3, 7000, 0.08f, 0.05, 0.1, true);
             return b.Finish(0.6f);
         }},
        {"SoundGiftBeer",
         [](int r) {
             Builder b(r, 0.9);
             // two glasses meet, then the froth fizzes
             b.Tone(0.0, 0.5, 3150, 3140, 0.5f, 0.001, 0.12);
             // Separate tones, because the harmonics argument can only add whole multiples of one
             // frequency.
             b.Tone(0.0, 0.5, 4720, 4700, 0.3f, 0.001, 0.09);
             b.Tone(0.004, 0.4, 2380, 2380, 0.25f, 0.001, 0.1);
             // The gain falls from 0.25 to 0.07 across the sixteen bursts.
             for (int i = 0; i < 16; ++i)
                 b.NoiseBurst(0.12 + i * 0.045, 0.02, 9000, 0.25f - i * 0.012f, 0.001, 0.006, true);
             b.NoiseBurst(0.1, 0.78, 6000, 0.1f, 0.05, 0.35, true);
             return b.Finish(0.6f);
         }},
        {"SoundGiftCake",
         [](int r) {
             Builder b(r, 1.1);
             // a party popper, then a little fanfare
             b.NoiseBurst(0.0, 0.08, 3000, 1.0f, 0.001, 0.02);
             b.Tone(0.0, 0.1, 180, 90, 0.6f, 0.001, 0.03);
             const int steps[] = {10, 14, 17, 22}; // G5 B5 D6 G6
             // Plays only the first three notes; the fourth follows at 0.44 s, on the same 0.1 s
             // beat, and is held longer.
             for (int i = 0; i < 3; ++i)
                 b.Tone(0.14 + i * 0.1, 0.2, Note(steps[i]), Note(steps[i]), 0.35f, 0.004, 0.08, 4);
             b.Tone(0.44, 0.62, Note(steps[3]), Note(steps[3]), 0.4f, 0.004, 0.25, 4);
             return b.Finish(0.65f);
         }},
        {"SoundGiftKiss",
         [](int r) {
             Builder b(r, 0.5);
             // "mwah": lips part with a pop and a rising squeak
             b.NoiseBurst(0.0, 0.06, 1200, 0.4f, 0.01, 0.03);
             b.Tone(0.05, 0.22, 420, 1150, 0.6f, 0.01, 0.08, 2);
             b.NoiseBurst(0.05, 0.02, 5000, 0.8f, 0.001, 0.004, true);
             b.Tone(0.3, 0.18, 1400, 1800, 0.15f, 0.02, 0.05);
             return b.Finish(0.6f);
         }},
        {"SoundGiftTomato",
         [](int r) {
             Builder b(r, 0.55);
             // a wet splat: a dull thud and a squelch
             b.Tone(0.0, 0.2, 110, 45, 0.9f, 0.001, 0.06);
             b.NoiseBurst(0.0, 0.35, 900, 1.0f, 0.002, 0.08);
             b.Tone(0.04, 0.25, 520, 160, 0.25f, 0.005, 0.07, 2);
             b.NoiseBurst(0.18, 0.3, 2500, 0.2f, 0.01, 0.08);
             return b.Finish(0.7f);
         }},
        {"SoundGiftDiamond",
         [](int r) {
             Builder b(r, 1.2);
             // glittering pings over a bell chord
             const double pings[] = {3520, 4186, 2637, 5274, 3136, 4699, 3951, 6272};
             // The pings start 70 ms apart, by which time the previous one has decayed to about a
             // third.
             for (int i = 0; i < 8; ++i)
                 b.Tone(0.02 + i * 0.07, 0.35, pings[i], pings[i], 0.25f, 0.001, 0.06);
             for (int s : {15, 19, 22})
                 b.Tone(0.0, 1.15, Note(s), Note(s), 0.3f, 0.005, 0.4, 3);
             return b.Finish(0.6f);
         }},
        {"SoundButton",
         [](int r) {
             Builder b(r, 0.06);
             b.Click(0.0, 1600, 0.8f);
             return b.Finish(0.5f);
         }},
        {"SoundChip",
         [](int r) {
             Builder b(r, 0.15);
             b.Click(0.0, 3300, 0.8f);
             // Rings on after the 50 ms click, until 0.14 s.
             b.Tone(0.0, 0.14, 5200, 5100, 0.2f, 0.001, 0.03);
             return b.Finish(0.55f);
         }},
    };
    return kRecipes;
}

} // namespace

// Collected once, in the map's order and so sorted by name; the returned reference stays valid
// while the program runs.
const std::vector<std::string>& SoundClipNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const auto& [name, recipe] : Recipes())
            names.push_back(name);
        return names;
    }();
    return kNames;
}

std::vector<float> SynthesiseClip(const std::string& name, int sampleRate) {
    auto it = Recipes().find(name);
    // Recipes divide by the rate and size their buffers with it, so a zero or negative rate must
    // stop here. Nothing is cached: each successful call runs the recipe again and gives the
    // caller its own buffer.
    if (it == Recipes().end() || sampleRate <= 0) return {};
    return it->second(sampleRate);
}

} // namespace Platform
