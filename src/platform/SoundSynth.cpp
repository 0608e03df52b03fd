/*
 * Builds the game's sound effects and music loops in memory by calculation, as mono 16-bit PCM. An
 * effect number picks a recipe of tones, while a music number picks a song whose text patterns a
 * step sequencer turns into tones. Each tone is added into one float buffer, and a last pass
 * scales that buffer to a chosen peak, so gains within a sound matter only relative to each other.
 * One noise generator, seeded from the sound's number, is passed by reference through all its
 * tones, which makes the rendering order part of the result. The wave tables are built on first
 * use, then shared and only read.
 */
#include "SoundSynth.h"

#include "Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// [SECTION] Oscillators, noise and the tone renderer
// [SECTION] Effects
// [SECTION] Music: the step sequencer and the four songs
// [SECTION] SoundSynth

namespace {
constexpr int kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// --- [SECTION] Oscillators, noise and the tone renderer ---

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One cycle of each pitched wave. Square and saw keep only their first few harmonics, rolled off, so they
// sound round rather than buzzy and never alias at the pitches the game uses.
class Wavetables {
public:
    // Samples in one cycle. Each table holds one more entry than this, so that interpolation can
    // read the entry after the last without a wrap test.
    static constexpr int kSize = 2048;

    Wavetables() {
        for (int i = 0; i <= kSize; ++i) {
            // The modulo makes the extra entry at `i == kSize` a copy of entry 0, which joins the
            // end of the cycle to its start.
            const double x = static_cast<double>(i % kSize) / kSize;
            tables_[0][static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * x));
            // Triangle in three straight pieces: 0 at x = 0, 1 at 0.25, 0 at 0.5, -1 at 0.75 and
            // back to 0. It starts at zero like the sine, so a note does not open with a jump.
            tables_[1][static_cast<size_t>(i)] =
                static_cast<float>(x < 0.25 ? 4.0 * x : x < 0.75 ? 2.0 - 4.0 * x : 4.0 * x - 4.0);
            double square = 0.0, saw = 0.0;
            for (int k = 1; k <= 9; ++k) {
                const double h = std::sin(kTwoPi * k * x) / k;
                // Odd harmonics at 1/k make a square; the divisor softens the upper ones further.
                // For k = 5 it is 2, so the fifth harmonic enters at 1/10 rather than 1/5.
                if (k % 2 == 1) square += h / (1.0 + (k / 5.0) * (k / 5.0));
                if (k <= 8) saw += h / (1.0 + (k / 4.0) * (k / 4.0));
            }
            tables_[2][static_cast<size_t>(i)] = static_cast<float>(square);
            tables_[3][static_cast<size_t>(i)] = static_cast<float>(saw);
        }
        // The rolled-off sums do not peak at 1 by themselves. Scaling each table to a peak of 1
        // lets a tone's `gain` mean the same peak level whichever wave it uses.
        for (auto& t : tables_) {
            float peak = 0.0f;
            for (float v : t) peak = std::max(peak, std::fabs(v));
            for (float& v : t) v /= peak;
        }
    }

    // `phase` in [0, 1).
    float Sample(Wave w, double phase) const {
        // The enum value is the table index, so the order of the pitched waves in `Wave` must
        // match the order in which the constructor fills the tables. `Wave::Noise` has no table
        // and must not get here; Render branches to the generator for it.
        const auto& t = tables_[static_cast<size_t>(w)];
        // Linear interpolation: phase 0.3 gives position 614.4, so the result lies 0.4 of the way
        // from entry 614 to entry 615. A phase of exactly 1 would need entry 2049, one past the
        // end, which is why callers wrap the phase first.
        const double pos = phase * kSize;
        const int i = static_cast<int>(pos);
        const float f = static_cast<float>(pos - i);
        return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
    }

private:
    std::array<std::array<float, kSize + 1>, 4> tables_{};
};

const Wavetables& Tables() {
    // A function-local static is built on the first call, and C++ guarantees that this happens
    // once even if several threads arrive together.
    static const Wavetables tables;
    return tables;
}

// White noise from a generator of the sound's own, so that a sound is the same on every run and making one
// does not move the game's random sequence.
struct Noise {
    // Must not be 0: the shifts and xors in Next() would keep it at 0 for good, and the noise
    // would become a constant -1.
    uint32_t state;
    // One xorshift step. The top 24 bits fit a float exactly and are scaled to the range from -1
    // up to, but not including, 1.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// One note (or noise burst): what plays, when, how it swells and fades.
struct Tone {
    Wave wave = Wave::Sine;
    float at = 0.0f;       // seconds from the start of the sound
    float hold = 0.1f;     // seconds until the release begins
    float freq = 440.0f;   // Hz at the start
    float freqEnd = 0.0f;  // Hz at the end of the hold (an exponential glide); 0 = no glide
    float gain = 1.0f;
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0.0f;     // time constant in seconds of the fall from full to `sustain`; 0 = no fall
    // Level, as a share of full, that the decay falls towards. It has an effect only with a
    // non-zero `decay`; without one the tone stays at full for the whole hold.
    float sustain = 1.0f;
    float release = 0.05f;  // seconds from the level at the end of the hold to silence
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float lowpass = 0.0f;     // Hz, one-pole; 0 = open
    float lowpassEnd = 0.0f;  // Hz at the end of the hold (a glide of the cutoff); 0 = fixed
    float highpass = 0.0f;    // Hz, one-pole; 0 = open
    float crackle = 0.0f;     // 0..1: how much of the time the sound drops out, in random bursts

    // Uses the same minimum release as Render, so that a buffer sized from this has room for the
    // fade even when `release` is set shorter than the minimum.
    float end() const { return at + hold + std::max(release, kMinEdge); }
    static constexpr float kMinEdge = 0.002f;  // never a faster edge than this: faster ones click
};

// Coefficient for a filter step of the form `y += a * (x - y)`. It is 0 at a cutoff of 0 and nears
// 1 as the cutoff rises, so each step moves part of the way to the input and cannot overshoot.
float OnePole(float cutoffHz) { return 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kRate); }

// Equal temperament around note 69 = 440 Hz: twelve semitones double the pitch, so 81 gives 880 Hz
// and 57 gives 220 Hz.
float Midi(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

// Adds `tone` into `out`. With `wrap`, what runs past the end comes back in at the start (a loop's seam).
void Render(std::vector<float>& out, const Tone& tone, Noise& noise, bool wrap) {
    // An empty buffer has no place to write, and the wrap below would take a remainder by zero.
    if (out.empty()) return;
    const Wavetables& tables = Tables();
    const float attack = std::max(tone.attack, Tone::kMinEdge);
    const float release = std::max(tone.release, Tone::kMinEdge);
    const int start = static_cast<int>(std::lround(tone.at * kRate));
    // Both lengths are at least one sample because the glide, the cutoff sweep and the release
    // divide by them.
    const int holdN = std::max(1, static_cast<int>(std::lround(tone.hold * kRate)));
    const int releaseN = std::max(1, static_cast<int>(std::lround(release * kRate)));
    const float f0 = tone.freq;
    const float f1 = tone.freqEnd > 0.0f ? tone.freqEnd : tone.freq;
    // Factor applied to the pitch on every sample of the hold, so that it reaches `f1` after
    // `holdN` steps. Equal ratios sound like an even slide: from 520 to 110 Hz the midpoint is
    // about 239 Hz, not 315. A pitched tone needs a start above 0 for this ratio; noise takes no
    // pitch, and the recipes pass 0 for it.
    const double glide = std::pow(static_cast<double>(f1) / f0, 1.0 / holdN);
    // After `decay` seconds of these steps, `above` is down to 1/e, about 37%. A step of 1 leaves
    // it at full, which is how a decay of 0 switches the fall off.
    const float decayStep = tone.decay > 0.0f ? std::exp(-1.0f / (tone.decay * kRate)) : 1.0f;
    const float lp0 = tone.lowpass;
    const float lp1 = tone.lowpassEnd > 0.0f ? tone.lowpassEnd : tone.lowpass;
    const float hpA = tone.highpass > 0.0f ? OnePole(tone.highpass) : 0.0f;
    // The constant is ln 2, and for small depths the logarithm is close to the relative change
    // itself. 40 cents gives about 0.023, so a 520 Hz tone swings by about 12 Hz either way.
    const float vibDepth = tone.vibratoCents / 1200.0f * 0.6931472f;  // cents as a ratio's logarithm
    const int size = static_cast<int>(out.size());

    double freq = f0, phase = 0.0, vibPhase = 0.0;
    float above = 1.0f;  // the part of the level above `sustain` still to fall away
    // Follows the envelope through the hold, so the release starts from the level really reached.
    // A hold shorter than the attack therefore fades from a partial level instead of jumping to
    // full.
    float releaseFrom = 0.0f;
    float lp = 0.0f, hpLow = 0.0f, lpA = lp0 > 0.0f ? OnePole(lp0) : 1.0f;
    float gate = 1.0f, gateTarget = 1.0f;
    int gateLeft = 0;
    const float gateSmooth = OnePole(200.0f);  // 200 Hz: drop-outs crackle without clicking

    for (int i = 0; i < holdN + releaseN; ++i) {
        float env;
        if (i < holdN) {
            const float t = static_cast<float>(i) / kRate;
            float a = 1.0f;
            // The decay waits until the attack is over; otherwise a slow attack would never reach
            // full level.
            if (t < attack) {
                const float x = t / attack;
                a = x * x * (3.0f - 2.0f * x);  // smoothstep: no corner at the start
            } else {
                above *= decayStep;
            }
            env = a * (tone.sustain + (1.0f - tone.sustain) * above);
            releaseFrom = env;
        } else {
            const float x = static_cast<float>(i - holdN) / releaseN;
            // Squaring the falling line makes the fade steep at first and flat at the end: halfway
            // through, a quarter of the level is left. It meets silence without a corner.
            env = releaseFrom * (1.0f - x) * (1.0f - x);
        }

        // Vibrato changes only this copy. Applying it to `freq` would feed each wobble into the
        // glide and make the pitch drift. Once the hold is over, `freq` stays at the end pitch
        // through the release.
        double f = freq;
        if (i < holdN) freq *= glide;
        if (vibDepth != 0.0f) {
            vibPhase += tone.vibratoHz / kRate;
            if (vibPhase >= 1.0) vibPhase -= 1.0;
            f *= 1.0 + vibDepth * tables.Sample(Wave::Sine, vibPhase);
        }
        phase += f / kRate;  // below 1 a sample: every pitch here is far under the sample rate
        if (phase >= 1.0) phase -= 1.0;

        // Only noise waves and the crackle gate draw from the generator. Adding, removing or
        // moving such a tone changes the noise of those rendered after it in the same sound, while
        // a plain pitched tone leaves it alone.
        float s = tone.wave == Wave::Noise ? noise.Next() : tables.Sample(tone.wave, phase);
        if (lp0 > 0.0f) {
            // The sweep needs `pow` and `exp`, so the coefficient is renewed only every 32
            // samples. The cutoff glides by equal ratios: 2600 to 180 Hz passes about 684 Hz
            // halfway. `x` stops at 1, which holds the end cutoff during the release.
            if (lp1 != lp0 && (i & 31) == 0) {
                const float x = std::min(1.0f, static_cast<float>(i) / holdN);
                lpA = OnePole(lp0 * std::pow(lp1 / lp0, x));
            }
            lp += lpA * (s - lp);
            s = lp;
        }
        if (hpA > 0.0f) {
            // The high-pass tracks the low part with a one-pole low-pass and subtracts it, so it
            // works on what the low-pass above has let through. With both set, the tone keeps a
            // band between the two cutoffs.
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        if (tone.crackle > 0.0f) {
            // `gateLeft` starts at 0, so the first sample already draws a segment. Each lasts 60
            // to 459 samples and is either open or cut to 15%. `crackle` is the chance of a cut:
            // at 0.55 a little over half of the segments drop.
            if (--gateLeft <= 0) {
                gateLeft = 60 + static_cast<int>((noise.Next() * 0.5f + 0.5f) * 400.0f);
                gateTarget = (noise.Next() * 0.5f + 0.5f) < tone.crackle ? 0.15f : 1.0f;
            }
            gate += gateSmooth * (gateTarget - gate);
            s *= gate;
        }

        // `start` must not be negative, as only the upper end is checked. The remainder lets a
        // tail longer than the buffer go round more than once, while without `wrap` nothing later
        // in the tone could fit, so the loop stops.
        int idx = start + i;
        if (idx >= size) {
            if (!wrap) break;
            idx %= size;
        }
        // Adds rather than assigns, so that overlapping tones mix. The sum may pass 1, since
        // Finish brings the whole mix back into range.
        out[static_cast<size_t>(idx)] += s * env * tone.gain;
    }
}

// Scales the mix so that its peak is `level` of full scale and converts it to 16-bit.
PcmBuffer Finish(const std::vector<float>& mix, float level) {
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // A silent mix gets a scale of 0 and comes out as zeros instead of dividing by zero. With a
    // level of 0.35 the loudest sample lands near 11468, whatever the tones added up to.
    const float scale = peak > 0.0f ? level * 32767.0f / peak : 0.0f;
    PcmBuffer pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 1;
    pcm.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const long v = std::lround(mix[i] * scale);
        // Takes care of a level at or above full scale, where the cast to 16 bits could otherwise
        // wrap round to the opposite sign. The limits are `long` because `lround` returns one and
        // `std::clamp` needs a single type.
        pcm.samples[i] = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
    }
    return pcm;
}

// --- [SECTION] Effects ---

struct Recipe {
    // Order matters: tones draw in turn from the same noise generator, and some recipes change a
    // tone afterwards by its index.
    std::vector<Tone> tones;
    float level = 0.35f;  // peak, share of full scale
};

// Shorthand for a recipe line. `f1` = 0 keeps the pitch at `f0`, and noise tones pass 0 for both.
// Filters, vibrato and crackle stay off until set on the returned tone.
Tone Make(Wave wave, float at, float hold, float f0, float f1, float gain, float attack, float decay, float sustain,
          float release) {
    Tone t;
    t.wave = wave;
    t.at = at;
    t.hold = hold;
    t.freq = f0;
    t.freqEnd = f1;
    t.gain = gain;
    t.attack = attack;
    t.decay = decay;
    t.sustain = sustain;
    t.release = release;
    return t;
}

// Works on a copy and returns it, so calls can be nested around Make. It sets all three filter
// fields, so an argument left out clears what an earlier call had set.
Tone Filtered(Tone t, float lowpass, float lowpassEnd = 0.0f, float highpass = 0.0f) {
    t.lowpass = lowpass;
    t.lowpassEnd = lowpassEnd;
    t.highpass = highpass;
    return t;
}

Tone Vibrato(Tone t, float hz, float cents) {
    t.vibratoHz = hz;
    t.vibratoCents = cents;
    return t;
}

// A bow shot: a short noise whoosh falling in brightness and a plucked string falling in pitch.
Recipe ArrowShot(float pitch, float length) {
    Recipe r;
    r.level = 0.34f;
    // `pitch` scales the pitches and the low-pass sweep, and `length` only the holds; decay,
    // release and the 300 Hz high-pass are fixed. At pitch 1.3 the string falls from 806 to 429 Hz
    // instead of 620 to 330.
    r.tones.push_back(Filtered(Make(Wave::Noise, 0, 0.1f * length, 0, 0, 0.8f, 0.004f, 0.05f, 0.1f, 0.06f),
                               5000 * pitch, 900 * pitch, 300));
    r.tones.push_back(Make(Wave::Triangle, 0, 0.06f * length, 620 * pitch, 330 * pitch, 0.6f, 0.002f, 0.04f, 0, 0.05f));
    return r;
}

// Notes one after another, each `step` seconds after the last; the last one rings for `last` seconds.
void Line(Recipe& r, Wave wave, std::initializer_list<int> notes, float at, float step, float hold, float last,
          float gain, float lowpass = 0.0f, float freqScale = 1.0f) {
    int i = 0;
    const int n = static_cast<int>(notes.size());
    for (int note : notes) {
        const bool isLast = i == n - 1;
        // All notes share one envelope except for the last, which gets its own hold and a longer
        // release. `freqScale` multiplies the pitch after the note is looked up, for detuning by
        // less than a semitone.
        Tone t = Make(wave, at + step * i, isLast ? last : hold, Midi(note) * freqScale, 0, gain, 0.004f, 0.15f, 0.5f,
                      isLast ? 0.2f : 0.08f);
        t.lowpass = lowpass;
        r.tones.push_back(t);
        ++i;
    }
}

// Turns an effect into its tones. Those with the same `at` are layers of one sound, later ones
// follow on. A value that no case handles returns a recipe without tones.
Recipe EffectRecipe(SynthEffect e) {
    Recipe r;
    auto add = [&r](Tone t) { r.tones.push_back(t); };
    switch (e) {
        case SynthEffect::ButtonClick:
            r.level = 0.28f;
            add(Make(Wave::Triangle, 0, 0.025f, 1400, 1000, 1.0f, 0.002f, 0.015f, 0, 0.03f));
            add(Make(Wave::Sine, 0, 0.02f, 2800, 0, 0.25f, 0.002f, 0.01f, 0, 0.02f));
            break;
        case SynthEffect::ButtonOn:
            r.level = 0.30f;
            // On rises by seven semitones, 79 to 86, and off falls by the same step, 81 to 74, so
            // that the two states can be told apart by ear.
            add(Make(Wave::Triangle, 0, 0.05f, Midi(79), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.05f));
            add(Make(Wave::Triangle, 0.055f, 0.07f, Midi(86), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.06f));
            break;
        case SynthEffect::ButtonOff:
            r.level = 0.28f;
            add(Make(Wave::Triangle, 0, 0.05f, Midi(81), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.05f));
            add(Make(Wave::Triangle, 0.055f, 0.07f, Midi(74), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.06f));
            break;
        case SynthEffect::PageTurn:
            r.level = 0.26f;
            add(Filtered(Make(Wave::Noise, 0, 0.14f, 0, 0, 1.0f, 0.04f, 0.08f, 0.2f, 0.08f), 3500, 1500, 500));
            add(Filtered(Make(Wave::Noise, 0.1f, 0.05f, 0, 0, 0.5f, 0.01f, 0.03f, 0.2f, 0.05f), 2500, 0, 800));
            break;
        case SynthEffect::ArrowShot: return ArrowShot(1.0f, 1.0f);
        case SynthEffect::ArrowShotHigh: return ArrowShot(1.3f, 0.8f);
        case SynthEffect::ArrowShotLow: return ArrowShot(0.75f, 1.25f);
        case SynthEffect::Hit:
            r.level = 0.40f;
            add(Make(Wave::Sine, 0, 0.08f, 260, 90, 1.0f, 0.002f, 0.05f, 0, 0.05f));
            add(Filtered(Make(Wave::Noise, 0, 0.04f, 0, 0, 0.5f, 0.002f, 0.02f, 0, 0.03f), 1800));
            break;
        case SynthEffect::HitHeavy:
            r.level = 0.45f;
            add(Make(Wave::Sine, 0, 0.12f, 180, 55, 1.0f, 0.002f, 0.08f, 0, 0.06f));
            add(Filtered(Make(Wave::Noise, 0, 0.07f, 0, 0, 0.6f, 0.002f, 0.04f, 0, 0.05f), 1200));
            add(Make(Wave::Triangle, 0, 0.05f, 400, 200, 0.3f, 0.002f, 0.03f, 0, 0.04f));
            break;
        case SynthEffect::PlayerHurt:
            r.level = 0.40f;
            add(Filtered(Make(Wave::Square, 0, 0.16f, 330, 165, 0.7f, 0.004f, 0.1f, 0.3f, 0.08f), 1500));
            add(Filtered(Make(Wave::Noise, 0, 0.05f, 0, 0, 0.4f, 0.003f, 0.03f, 0, 0.04f), 1000));
            break;
        case SynthEffect::MonsterDeath:
            r.level = 0.40f;
            add(Vibrato(Make(Wave::Triangle, 0, 0.28f, 520, 110, 0.8f, 0.004f, 0.2f, 0.3f, 0.1f), 9, 40));
            add(Filtered(Make(Wave::Noise, 0.05f, 0.2f, 0, 0, 0.5f, 0.02f, 0.12f, 0, 0.1f), 1400, 400));
            break;
        case SynthEffect::Coin:
            r.level = 0.30f;
            add(Filtered(Make(Wave::Square, 0, 0.06f, Midi(83), 0, 0.8f, 0.002f, 0.05f, 0.5f, 0.03f), 5000));
            add(Filtered(Make(Wave::Square, 0.065f, 0.22f, Midi(88), 0, 0.8f, 0.002f, 0.12f, 0.2f, 0.12f), 5000));
            break;
        case SynthEffect::ExpPickup:
            r.level = 0.24f;
            add(Make(Wave::Sine, 0, 0.07f, 900, 1500, 1.0f, 0.003f, 0.05f, 0.3f, 0.05f));
            add(Make(Wave::Sine, 0.03f, 0.05f, 2200, 0, 0.25f, 0.003f, 0.03f, 0, 0.04f));
            break;
        case SynthEffect::LevelUp:
            r.level = 0.40f;
            Line(r, Wave::Triangle, {72, 76, 79, 84}, 0, 0.07f, 0.07f, 0.35f, 0.8f);
            Line(r, Wave::Sine, {60, 64, 67, 72}, 0, 0.07f, 0.07f, 0.35f, 0.3f);
            // Starts at 0.21 s, which is 3 × 0.07: the moment the fourth note of both lines above
            // begins. If their step changes, this time has to change with it.
            add(Vibrato(Make(Wave::Sine, 0.21f, 0.3f, Midi(96), 0, 0.1f, 0.02f, 0.2f, 0.3f, 0.2f), 6, 15));
            break;
        case SynthEffect::CardPick:
            r.level = 0.34f;
            add(Filtered(Make(Wave::Noise, 0, 0.08f, 0, 0, 0.5f, 0.02f, 0.05f, 0.2f, 0.05f), 2000, 5000, 600));
            add(Make(Wave::Sine, 0.06f, 0.25f, Midi(84), 0, 0.8f, 0.003f, 0.15f, 0.1f, 0.15f));
            add(Make(Wave::Sine, 0.06f, 0.12f, Midi(96), 0, 0.2f, 0.003f, 0.08f, 0, 0.08f));
            break;
        case SynthEffect::Alert:
            r.level = 0.34f;
            for (float at : {0.0f, 0.18f}) {
                add(Make(Wave::Triangle, at, 0.12f, Midi(81), 0, 1.0f, 0.01f, 0.1f, 0.6f, 0.05f));
                add(Make(Wave::Sine, at, 0.12f, Midi(69), 0, 0.3f, 0.01f, 0.1f, 0.6f, 0.05f));
            }
            break;
        case SynthEffect::UpgradeSuccess:
            r.level = 0.42f;
            Line(r, Wave::Triangle, {67, 71, 74, 79}, 0, 0.08f, 0.08f, 0.4f, 0.8f);
            // Timed to the last note of the line, 3 × 0.08 s in.
            add(Vibrato(Make(Wave::Sine, 0.24f, 0.4f, Midi(103), 0, 0.15f, 0.02f, 0.25f, 0.3f, 0.25f), 7, 20));
            add(Make(Wave::Sine, 0, 0.5f, Midi(55), 0, 0.3f, 0.01f, 0.3f, 0.3f, 0.2f));
            break;
        case SynthEffect::UpgradeFail:
            r.level = 0.36f;
            Line(r, Wave::Square, {64, 60, 57}, 0, 0.13f, 0.12f, 0.3f, 0.6f, 1400);
            // The second voice is sharp by a factor of 1.006, about 10 cents, so it beats slowly
            // against the square line. The 0 before it leaves the low-pass open.
            Line(r, Wave::Triangle, {64, 60, 57}, 0, 0.13f, 0.12f, 0.3f, 0.4f, 0, 1.006f);
            // Index 2 is the last note of the square line, because Line appends its three notes in
            // order to an empty recipe. A tone added before it would shift this index.
            r.tones[2] = Vibrato(r.tones[2], 5, 30);
            break;
        case SynthEffect::BossWarning:
            r.level = 0.45f;
            // Each swell takes 0.55 s plus a 0.15 s release, so the second one at 0.65 s enters
            // while the first is still fading and leaves no gap. The low sine below runs under
            // both.
            for (float at : {0.0f, 0.65f}) {
                add(Vibrato(Make(Wave::Triangle, at, 0.55f, 220, 330, 0.7f, 0.15f, 0, 1, 0.15f), 6, 25));
                add(Filtered(Make(Wave::Square, at, 0.55f, 220, 330, 0.25f, 0.15f, 0, 1, 0.15f), 900));
            }
            add(Make(Wave::Sine, 0, 1.2f, 110, 0, 0.5f, 0.2f, 0, 1, 0.3f));
            break;
        case SynthEffect::Revive:
            r.level = 0.40f;
            add(Vibrato(Make(Wave::Sine, 0, 0.5f, 300, 900, 0.7f, 0.05f, 0, 1, 0.2f), 6, 20));
            for (int note : {72, 76, 79})
                add(Make(Wave::Triangle, 0.4f, 0.4f, Midi(note), 0, 0.35f, 0.03f, 0.3f, 0.4f, 0.3f));
            break;
        case SynthEffect::Heal:
            r.level = 0.30f;
            Line(r, Wave::Sine, {84, 88, 91}, 0, 0.04f, 0.1f, 0.1f, 0.5f);
            // Replaces Line's envelope, including the last note's longer release, with a fall to
            // silence, so the notes ring like small bells. It has to run before the next `add`, or
            // it would reshape the long supporting tone too.
            for (Tone& t : r.tones) {
                t.decay = 0.35f;
                t.sustain = 0.0f;
                t.release = 0.35f;
                t.attack = 0.01f;
            }
            add(Make(Wave::Sine, 0, 0.4f, Midi(72), 0, 0.4f, 0.05f, 0.3f, 0.3f, 0.3f));
            break;
        case SynthEffect::Explosion:
            r.level = 0.50f;
            add(Make(Wave::Sine, 0, 0.3f, 110, 38, 1.0f, 0.003f, 0.15f, 0.2f, 0.2f));
            add(Filtered(Make(Wave::Noise, 0, 0.45f, 0, 0, 0.9f, 0.004f, 0.25f, 0.15f, 0.35f), 2600, 180));
            add(Filtered(Make(Wave::Noise, 0, 0.05f, 0, 0, 0.3f, 0.002f, 0.02f, 0, 0.03f), 6000));
            break;
        case SynthEffect::Lightning: {
            r.level = 0.40f;
            Tone crack = Filtered(Make(Wave::Noise, 0, 0.3f, 0, 0, 0.7f, 0.003f, 0.2f, 0.2f, 0.15f), 9000, 3000, 1500);
            // Set by hand, as Make has no argument for it. Only the noise layer is broken up; the
            // falling saw and the low sine stay whole.
            crack.crackle = 0.55f;
            add(crack);
            add(Filtered(Make(Wave::Saw, 0, 0.14f, 1800, 220, 0.25f, 0.002f, 0.1f, 0.2f, 0.06f), 4000));
            add(Make(Wave::Sine, 0, 0.25f, 70, 45, 0.4f, 0.005f, 0.15f, 0, 0.1f));
            break;
        }
        case SynthEffect::ItemShow:
            r.level = 0.30f;
            Line(r, Wave::Sine, {91, 96, 100}, 0, 0.045f, 0.04f, 0.04f, 0.6f);
            Line(r, Wave::Triangle, {79, 84, 88}, 0, 0.045f, 0.04f, 0.04f, 0.2f);
            // Both lines get a short fall to silence here. Their notes start 0.045 s apart but
            // fade over 0.12 s, so they run into one another.
            for (Tone& t : r.tones) {
                t.decay = 0.12f;
                t.sustain = 0.0f;
                t.release = 0.12f;
                t.attack = 0.003f;
            }
            break;
        case SynthEffect::EquipOn:
            r.level = 0.36f;
            add(Make(Wave::Triangle, 0, 0.02f, 1600, 0, 0.6f, 0.002f, 0.012f, 0, 0.02f));
            add(Filtered(Make(Wave::Noise, 0, 0.04f, 0, 0, 0.5f, 0.002f, 0.02f, 0, 0.03f), 4000, 0, 1200));
            add(Make(Wave::Sine, 0.01f, 0.1f, 420, 300, 0.7f, 0.002f, 0.06f, 0, 0.05f));
            add(Filtered(Make(Wave::Square, 0.02f, 0.08f, 1250, 0, 0.2f, 0.002f, 0.05f, 0, 0.08f), 3000));
            break;
        case SynthEffect::EquipOff:
            r.level = 0.32f;
            add(Make(Wave::Sine, 0, 0.1f, 500, 280, 0.7f, 0.002f, 0.06f, 0, 0.05f));
            add(Make(Wave::Triangle, 0.05f, 0.02f, 1000, 0, 0.4f, 0.002f, 0.012f, 0, 0.02f));
            add(Filtered(Make(Wave::Noise, 0, 0.03f, 0, 0, 0.3f, 0.002f, 0.015f, 0, 0.02f), 2500));
            break;
        case SynthEffect::RunClear:
            r.level = 0.45f;
            Line(r, Wave::Triangle, {72, 76, 79, 84}, 0, 0.12f, 0.11f, 0.6f, 0.8f);
            Line(r, Wave::Square, {72, 76, 79, 84}, 0, 0.12f, 0.11f, 0.6f, 0.3f, 2500);
            // Bass and chord notes join at 0.36 s, 3 × 0.12, when the lines reach their long last
            // note, so the ending lands as a full chord.
            add(Make(Wave::Sine, 0.36f, 0.7f, Midi(60), 0, 0.4f, 0.01f, 0.4f, 0.4f, 0.3f));
            for (int note : {76, 79})
                add(Make(Wave::Triangle, 0.36f, 0.6f, Midi(note), 0, 0.35f, 0.01f, 0.3f, 0.4f, 0.3f));
            break;
        case SynthEffect::RunFail:
            r.level = 0.40f;
            Line(r, Wave::Square, {67, 66, 65, 64}, 0, 0.22f, 0.2f, 0.6f, 0.6f, 1500);
            Line(r, Wave::Sine, {55, 54, 53, 52}, 0, 0.22f, 0.2f, 0.6f, 0.4f);
            // Index 3 is the fourth and last note of the square line; the sine line's notes come
            // after it in the vector.
            r.tones[3] = Vibrato(r.tones[3], 5, 35);
            break;
        case SynthEffect::BoxOpen:
            r.level = 0.40f;
            // The noise opens from 500 to 4500 Hz during its hold, and the bell tones enter at
            // 0.22 s, just before that hold ends.
            add(Filtered(Make(Wave::Noise, 0, 0.25f, 0, 0, 0.5f, 0.08f, 0, 1, 0.08f), 500, 4500, 300));
            add(Make(Wave::Sine, 0.22f, 0.35f, Midi(88), 0, 0.7f, 0.003f, 0.25f, 0.1f, 0.25f));
            add(Make(Wave::Sine, 0.22f, 0.2f, Midi(95), 0, 0.25f, 0.003f, 0.15f, 0.1f, 0.15f));
            add(Make(Wave::Sine, 0.28f, 0.2f, Midi(100), 0, 0.15f, 0.003f, 0.15f, 0.1f, 0.15f));
            break;
        case SynthEffect::Purchase:
            r.level = 0.34f;
            add(Filtered(Make(Wave::Square, 0, 0.05f, Midi(84), 0, 0.6f, 0.002f, 0.04f, 0.3f, 0.03f), 5000));
            add(Filtered(Make(Wave::Square, 0.06f, 0.2f, Midi(91), 0, 0.6f, 0.002f, 0.12f, 0.2f, 0.12f), 5000));
            // Both low-pass values are 0, so only the 3000 Hz high-pass acts and leaves a thin
            // tick at the start.
            add(Filtered(Make(Wave::Noise, 0, 0.03f, 0, 0, 0.3f, 0.002f, 0.015f, 0, 0.02f), 0, 0, 3000));
            break;
    }
    return r;
}

// --- [SECTION] Music: the step sequencer and the four songs ---

// How a part sounds. Notes last their steps times `holdScale` (below 1 leaves air between notes).
struct Instrument {
    Wave wave = Wave::Triangle;
    // Applies to each note, so a three-note chord adds three tones of this gain to the mix.
    float gain = 0.3f;
    float attack = 0.01f, decay = 0.2f, sustain = 0.5f, release = 0.1f;
    float vibratoHz = 0.0f, vibratoCents = 0.0f;
    float lowpass = 0.0f;
    // Shortens the hold only; the release follows it and may reach into the next step.
    float holdScale = 0.9f;
    bool arpeggio = false;  // a chord is played one note a step, up and down, instead of all at once
    int transpose = 0;      // semitones
};

// Steps, one token each, bars split by "|" for the reader: a note ("A4", "F#3", "Bb2"), a chord ("A3+C4+E4"),
// "-" holds the note before for another step, "." is a rest. A pattern shorter than the song repeats.
struct Part {
    Instrument instrument;
    // Kept as a plain pointer, so the text must outlive the part. The songs here use string
    // literals, which last for the whole program.
    const char* steps;
};

// A step lasts 60 / bpm / stepsPerBeat seconds, and the loop has stepsPerBar × bars steps. The
// songs here have 2 steps a beat and 8 bars of 8, so 64 steps. The first six fields are filled by
// position in SongFor, so their order has to stay.
struct Song {
    const char* name;
    float bpm;
    int stepsPerBeat;
    int stepsPerBar;
    int bars;
    std::vector<Part> parts;
    // Drum steps: "x" a hit, "X" an accented one, "." nothing. Empty strings: no drums.
    const char* kick = "";
    const char* snare = "";
    const char* hat = "";
    // Multiplies the gain of every drum, which sets the kit against the other parts. `level` then
    // sets the peak of the finished mix.
    float drums = 0.5f;
    float level = 0.32f;
};

std::vector<std::string> Tokens(const char* steps) {
    // "|" separates like a space wherever it stands: patterns are written as joined string literals, where a
    // bar line easily ends up glued to the next note.
    std::string text(steps);
    std::replace(text.begin(), text.end(), '|', ' ');
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) out.push_back(tok);
    return out;
}

// "C#4" → 61. -1 for anything else (logged: it is a typo in a song).
int NoteNumber(const std::string& name) {
    // Semitones above C, since octave numbers change at C and not at A. "Bb2" gives 11 - 1 + 12 ×
    // 3 = 46, and "A4" gives 9 + 12 × 5 = 69, the 440 Hz reference.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semi = kSemis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // A letter and an accidental without an octave, such as "C#", is refused. The lowest name that
    // can be read is "Cb0" = 11, so -1 cannot be mistaken for a note.
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    return 12 * (octave + 1) + semi;
}

// Splits a token at each "+": "A3+C4+E4" becomes 57, 60, 64. A piece that is not a note is logged
// and left out while the others still sound. Because the loop runs up to and including the token's
// size, a trailing "+" yields an empty piece, which is reported too.
std::vector<int> Chord(const std::string& token) {
    std::vector<int> notes;
    size_t begin = 0;
    while (begin <= token.size()) {
        const size_t end = std::min(token.find('+', begin), token.size());
        const int n = NoteNumber(token.substr(begin, end - begin));
        if (n < 0)
            LogWarn("SoundSynth: \"{}\" is not a note; skipped", token);
        else
            notes.push_back(n);
        begin = end + 1;
    }
    return notes;
}

// Walks the whole song step by step and repeats the pattern by remainder, so a pattern of 32 steps
// plays twice in 64. If the song's length is not a multiple of the pattern's, the last repeat is
// cut short.
void RenderPart(std::vector<float>& out, const Part& part, int totalSteps, float stepSeconds, Noise& noise) {
    const std::vector<std::string> tokens = Tokens(part.steps);
    if (tokens.empty()) return;
    const Instrument& in = part.instrument;
    const size_t n = tokens.size();
    for (int s = 0; s < totalSteps; ++s) {
        const std::string& tok = tokens[static_cast<size_t>(s) % n];
        // A hold was already counted by the note before it, so both kinds of token start nothing.
        // A "-" with no note before it is simply silent.
        if (tok == "." || tok == "-") continue;
        // Looks ahead for holds: in "A4 - C5" the A4 lasts two steps. The search carries on into
        // the pattern's next repeat but stops at the end of the song, so a hold does not join the
        // last note to the loop's first steps.
        int held = 1;
        while (s + held < totalSteps && tokens[static_cast<size_t>(s + held) % n] == "-") ++held;
        const std::vector<int> notes = Chord(tok);
        if (notes.empty()) continue;
        auto play = [&](int note, int step, int steps) {
            Tone t = Make(in.wave, step * stepSeconds, steps * stepSeconds * in.holdScale,
                          Midi(note + in.transpose), 0, in.gain, in.attack, in.decay, in.sustain, in.release);
            t.lowpass = in.lowpass;
            t = Vibrato(t, in.vibratoHz, in.vibratoCents);
            // Wrapping lets the release of the last notes sound under the first ones, so the
            // loop's seam is not a cut.
            Render(out, t, noise, true);
        };
        if (in.arpeggio) {
            const int c = static_cast<int>(notes.size());
            // Three notes give a cycle of 4 and play 0, 1, 2, 1: at k = 3 the index is folded back
            // to 4 - 3 = 1. Two notes just alternate, and a single one repeats on every step.
            const int cycle = c > 1 ? 2 * c - 2 : 1;  // up and down without repeating the ends
            for (int k = 0; k < held; ++k) {
                int idx = k % cycle;
                if (idx >= c) idx = cycle - idx;
                play(notes[static_cast<size_t>(idx)], s + k, 1);
            }
        } else {
            for (int note : notes) play(note, s, held);
        }
    }
}

// Drum patterns repeat across the song as the parts do, but each hit keeps its own fixed length
// whatever the tempo. Tokens other than "x" and "X" count as rests.
void RenderDrums(std::vector<float>& out, const Song& song, int totalSteps, float stepSeconds, Noise& noise) {
    struct Drum {
        const char* steps;
        std::vector<Tone> hit;
    };
    const float g = song.drums;
    const Drum drums[] = {
        {song.kick, {Make(Wave::Sine, 0, 0.12f, 150, 48, g, 0.002f, 0.06f, 0, 0.06f)}},
        {song.snare,
         {Filtered(Make(Wave::Noise, 0, 0.12f, 0, 0, 0.5f * g, 0.002f, 0.05f, 0, 0.06f), 5000, 0, 900),
          Make(Wave::Triangle, 0, 0.06f, 185, 160, 0.35f * g, 0.002f, 0.04f, 0, 0.04f)}},
        {song.hat, {Filtered(Make(Wave::Noise, 0, 0.03f, 0, 0, 0.16f * g, 0.002f, 0.015f, 0, 0.02f), 12000, 0, 7000)}},
    };
    for (const Drum& d : drums) {
        const std::vector<std::string> tokens = Tokens(d.steps);
        // A drum without a pattern is skipped, which also keeps the remainder below from dividing
        // by zero.
        if (tokens.empty()) continue;
        for (int s = 0; s < totalSteps; ++s) {
            const std::string& tok = tokens[static_cast<size_t>(s) % tokens.size()];
            if (tok != "x" && tok != "X") continue;
            // Taken by value, because the start time and the accent are written into the tone.
            // With a reference the 1.25 would build up from one accent to the next.
            for (Tone t : d.hit) {
                t.at = s * stepSeconds;
                if (tok == "X") t.gain *= 1.25f;
                Render(out, t, noise, true);
            }
        }
    }
}

// Sets up four base instruments first; each song copies those it wants to alter and changes only
// some fields, so an edit to a base reaches every song that does not override that field.
Song SongFor(SynthMusic m) {
    Instrument pad;
    pad.wave = Wave::Triangle;
    pad.gain = 0.14f;
    pad.attack = 0.3f;
    pad.decay = 0.0f;
    pad.sustain = 1.0f;
    pad.release = 0.6f;
    pad.lowpass = 1800.0f;
    // The full hold plus a 0.6 s release makes each chord fade out while the next one swells in,
    // so the pad has no gaps.
    pad.holdScale = 1.0f;

    Instrument arp;
    arp.wave = Wave::Triangle;
    arp.gain = 0.09f;
    arp.attack = 0.004f;
    arp.decay = 0.15f;
    // A sustain of 0 with a short decay gives a plucked note that dies away by itself.
    arp.sustain = 0.0f;
    arp.release = 0.1f;
    arp.arpeggio = true;
    // One octave up, so the arpeggio can share the pad's chord text and still sound above it.
    arp.transpose = 12;

    Instrument bass;
    bass.wave = Wave::Saw;
    bass.gain = 0.32f;
    bass.attack = 0.005f;
    bass.decay = 0.12f;
    bass.sustain = 0.4f;
    bass.release = 0.05f;
    bass.lowpass = 700.0f;
    bass.holdScale = 0.8f;

    Instrument lead;
    lead.wave = Wave::Square;
    lead.gain = 0.22f;
    lead.attack = 0.01f;
    lead.decay = 0.15f;
    lead.sustain = 0.5f;
    lead.release = 0.08f;
    lead.lowpass = 2500.0f;
    lead.vibratoHz = 5.5f;
    lead.vibratoCents = 8.0f;

    switch (m) {
        case SynthMusic::Lobby: {
            Instrument softBass = bass;
            softBass.wave = Wave::Sine;
            softBass.gain = 0.35f;
            softBass.attack = 0.01f;
            softBass.decay = 0.5f;
            softBass.sustain = 0.6f;
            softBass.release = 0.2f;
            // Opens the filter inherited from `bass`; a sine has no overtones for it to remove.
            softBass.lowpass = 0.0f;
            softBass.holdScale = 0.95f;
            Instrument bell = lead;
            bell.wave = Wave::Triangle;
            bell.gain = 0.3f;
            bell.attack = 0.02f;
            bell.decay = 0.4f;
            bell.sustain = 0.5f;
            bell.release = 0.25f;
            bell.lowpass = 3000.0f;
            bell.vibratoHz = 5.0f;
            bell.vibratoCents = 12.0f;
            // Used for both the pad, which holds each chord for a bar, and the arpeggio, which
            // spreads it over the same eight steps. The closing E major chord, with its G#, leads
            // back to the A minor chord at the loop's start.
            const char* chords =
                "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | G3+C4+E4 - - - - - - - | G3+B3+D4 - - - - - - - |"
                "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | G3+B3+D4 - - - - - - - | G#3+B3+E4 - - - - - - -";
            // At 90 bpm a step lasts 1/3 s, so the loop runs about 21.3 s. No drum patterns are
            // set, so the song plays without drums.
            Song s{"Lobby", 90, 2, 8, 8, {}};
            s.parts = {
                {pad, chords},
                {arp, chords},
                {softBass, "A2 - - - E2 - - - | F2 - - - C3 - - - | C3 - - - G2 - - - | G2 - - - D3 - - - |"
                           "A2 - - - E2 - - - | F2 - - - C3 - - - | G2 - - - D3 - - - | E2 - - - B2 - - -"},
                {bell, "A4 - C5 - E5 - D5 C5 | D5 - C5 - A4 - - - | G4 - C5 - E5 - G5 - | F5 - E5 - D5 - - - |"
                       "A4 - C5 - E5 - A5 - | G5 - F5 - E5 - C5 - | D5 - B4 - G4 - B4 D5 | B4 - - - G#4 - - -"},
            };
            s.level = 0.30f;
            return s;
        }
        case SynthMusic::RunA: {
            // 128 bpm gives steps of about 0.234 s and a loop of exactly 15 s. Pad and bass are
            // written as four bars and play twice under the eight-bar lead; the drums are one bar,
            // heard eight times.
            Song s{"RunA", 128, 2, 8, 8, {}};
            Instrument quietPad = pad;
            quietPad.gain = 0.10f;
            quietPad.attack = 0.2f;
            quietPad.release = 0.4f;
            s.parts = {
                {quietPad, "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | G3+C4+E4 - - - - - - - | "
                           "G3+B3+D4 - - - - - - -"},
                {bass, "A2 A2 A3 A2 . A2 A3 A2 | F2 F2 F3 F2 . F2 F3 F2 | C3 C3 C4 C3 . C3 C4 C3 | "
                       "G2 G2 G3 G2 . G2 G3 G2"},
                {lead, "A4 - C5 E5 - D5 C5 - | A4 - - - . . C5 D5 | E5 - G5 E5 - D5 C5 - | D5 - - - . . . . |"
                       "A5 - G5 E5 - D5 E5 - | F5 - E5 C5 - A4 C5 - | G5 - E5 C5 - E5 G5 - | B4 - D5 - G5 - - ."},
            };
            s.kick = "x . . x x . . .";
            s.snare = ". . X . . . X .";
            s.hat = "x x x x x x x x";
            return s;
        }
        case SynthMusic::RunB: {
            Song s{"RunB", 136, 2, 8, 8, {}};
            Instrument quietPad = pad;
            quietPad.gain = 0.08f;
            Instrument softLead = lead;
            softLead.wave = Wave::Triangle;
            softLead.gain = 0.26f;
            softLead.lowpass = 3500.0f;
            const char* chords = "E3+G3+B3 - - - - - - - | C3+E3+G3 - - - - - - - | D3+G3+B3 - - - - - - - | "
                                 "D3+F#3+A3 - - - - - - -";
            s.parts = {
                {quietPad, chords},
                {arp, chords},
                {bass, "E2 . E3 E2 . E2 E3 . | C2 . C3 C2 . C2 C3 . | G2 . G3 G2 . G2 G3 . | D2 . D3 D2 . D2 D3 ."},
                {softLead, "B4 - E5 - G5 - F#5 E5 | G5 - - - E5 - C5 - | D5 - G5 - B5 - A5 G5 | F#5 - - - D5 - - - |"
                           "E5 - G5 - B5 - E6 - | C6 - B5 - G5 - E5 - | D5 - G5 - B5 - D6 - | A5 - F#5 - D5 - F#5 -"},
            };
            s.kick = "x . x . x . x .";
            s.snare = ". . X . . . X .";
            s.hat = ". x . x . x . x";
            return s;
        }
        case SynthMusic::Boss: {
            Song s{"Boss", 148, 2, 8, 8, {}};
            // Pad, bass and lead all get lower cutoffs here than their bases, which darkens the
            // whole song, while the kit is set slightly louder than the default.
            Instrument darkPad = pad;
            darkPad.wave = Wave::Saw;
            darkPad.gain = 0.09f;
            darkPad.lowpass = 900.0f;
            Instrument fastBass = bass;
            fastBass.lowpass = 600.0f;
            fastBass.holdScale = 0.7f;
            Instrument darkLead = lead;
            darkLead.lowpass = 2000.0f;
            darkLead.gain = 0.2f;
            s.parts = {
                {darkPad, "D3+F3+A3 - - - - - - - | D3+F3+Bb3 - - - - - - - | D3+G3+Bb3 - - - - - - - | "
                          "C#3+E3+A3 - - - - - - -"},
                {fastBass, "D2 D2 D3 D2 D2 D3 D2 D3 | Bb1 Bb1 Bb2 Bb1 Bb1 Bb2 Bb1 Bb2 | G1 G1 G2 G1 G1 G2 G1 G2 | "
                           "A1 A1 A2 A1 A1 A2 A1 A2"},
                {darkLead, "D5 - E5 F5 - E5 D5 - | F5 - - - D5 - Bb4 - | G4 - Bb4 - D5 - G5 - | E5 - - - C#5 - A4 - |"
                           "A5 - G5 F5 - E5 D5 - | F5 - D5 - Bb4 - D5 - | G5 - F5 - D5 - Bb4 - | A4 - C#5 - E5 - A5 -"},
            };
            s.kick = "x . x . x . x x";
            s.snare = ". . X . . . X .";
            s.hat = "x x x x x x x x";
            s.drums = 0.55f;
            return s;
        }
    }
    // For a value without a case. The tempo and step counts are still non-zero, so Music can
    // divide by them and would return two seconds of silence.
    return Song{"", 120, 2, 8, 1, {}};
}

// Indexed by the number that Effect() casts to SynthEffect, so the order must follow that enum.
// Too many names fail to compile, but too few would leave empty ones at the end.
constexpr std::array<std::string_view, SoundSynth::kEffectCount> kEffectNames = {
    "ButtonClick", "ButtonOn", "ButtonOff", "PageTurn", "ArrowShot", "ArrowShotHigh", "ArrowShotLow",
    "Hit", "HitHeavy", "PlayerHurt", "MonsterDeath", "Coin", "ExpPickup", "LevelUp", "CardPick", "Alert",
    "UpgradeSuccess", "UpgradeFail", "BossWarning", "Revive", "Heal", "Explosion", "Lightning", "ItemShow",
    "EquipOn", "EquipOff", "RunClear", "RunFail", "BoxOpen", "Purchase",
};
constexpr std::array<std::string_view, SoundSynth::kMusicCount> kMusicNames = {"Lobby", "RunA", "RunB", "Boss"};
}  // namespace

// --- [SECTION] SoundSynth ---

PcmBuffer SoundSynth::Effect(int number) {
    // Checked before the cast, so only numbers in range reach the recipes; others are logged and
    // give a default-constructed buffer.
    if (number < 0 || number >= kEffectCount) {
        LogWarn("SoundSynth: there is no effect {}", number);
        return {};
    }
    const Recipe r = EffectRecipe(static_cast<SynthEffect>(number));
    // The buffer runs to the end of the last tone to finish, plus 0.01 s so that rounding to whole
    // samples does not clip the fade. The plain arrow shot ends at 0.1 + 0.06 s, which makes a
    // buffer of 0.17 s.
    float length = 0.0f;
    for (const Tone& t : r.tones) length = std::max(length, t.end());
    std::vector<float> mix(static_cast<size_t>(std::lround((length + 0.01f) * kRate)), 0.0f);
    // Multiplying by an odd constant keeps the results distinct modulo 2^32, so each effect has a
    // noise sequence of its own that is the same in every run. For number 0 the seed comes out as
    // 8, not the 0 that would stall the generator.
    Noise noise{0x9E3779B9u ^ (static_cast<uint32_t>(number + 1) * 2654435761u)};
    for (const Tone& t : r.tones) Render(mix, t, noise, false);
    return Finish(mix, r.level);
}

// Renders one whole loop. Parts and drums go into the same mix before Finish, so their gains set
// the balance and the level applies to the sum.
PcmBuffer SoundSynth::Music(int number) {
    if (number < 0 || number >= kMusicCount) {
        LogWarn("SoundSynth: there is no music {}", number);
        return {};
    }
    const Song song = SongFor(static_cast<SynthMusic>(number));
    const float stepSeconds = 60.0f / song.bpm / static_cast<float>(song.stepsPerBeat);
    const int totalSteps = song.stepsPerBar * song.bars;
    // Exactly the length of the steps, with no room for a tail: what rings past the end is wrapped
    // to the start. Extra samples here would be heard as a pause each time the loop comes round.
    std::vector<float> mix(static_cast<size_t>(std::lround(totalSteps * stepSeconds * kRate)), 0.0f);
    Noise noise{0x85EBCA6Bu ^ (static_cast<uint32_t>(number + 1) * 2246822519u)};
    for (const Part& p : song.parts) RenderPart(mix, p, totalSteps, stepSeconds, noise);
    RenderDrums(mix, song, totalSteps, stepSeconds, noise);
    return Finish(mix, song.level);
}

// An out-of-range number gives an empty view and no warning. The names are string literals, so a
// returned view stays valid for the whole program.
std::string_view SoundSynth::EffectName(int number) {
    return number >= 0 && number < kEffectCount ? kEffectNames[static_cast<size_t>(number)] : std::string_view();
}

std::string_view SoundSynth::MusicName(int number) {
    return number >= 0 && number < kMusicCount ? kMusicNames[static_cast<size_t>(number)] : std::string_view();
}

// Synthesizes the sound anew on every call, as nothing is cached here. An out-of-range number
// still makes a clip, from an empty buffer and an empty name.
AudioClip SoundSynth::EffectClip(int number) { return AudioClip(Effect(number), std::string(EffectName(number))); }

// Renders the full loop on each call, which costs far more than a short effect, so a caller that
// needs the music again should hold on to the clip.
AudioClip SoundSynth::MusicClip(int number) { return AudioClip(Music(number), std::string(MusicName(number))); }
