/*
 * Renders sound effects and looping songs into mono 16-bit samples. Each sound is a list of tones
 * that Render adds into one float mix, and Finish then scales the mix to its peak. RenderTones
 * places tones as given and sizes the buffer to the last one; RenderSong first turns step patterns
 * into tones on a buffer of exact loop length, where tails wrap to the start. One noise generator
 * runs through a whole render, so the same input and seed give the same samples, but reordering
 * tones that draw noise changes them.
 */
#include "audio/Synth.h"

#include "core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

// [SECTION] Oscillators, noise and the tone renderer
// [SECTION] The step sequencer
// [SECTION] Synth

namespace {
constexpr int kRate = Synth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;
using Wave = Synth::Wave;
using Tone = Synth::Tone;
using Instrument = Synth::Instrument;
using Part = Synth::Part;
using Song = Synth::Song;

// --- [SECTION] Oscillators, noise and the tone renderer ---

// White noise from a generator of the sound's own, so that a sound is the same on every run and making one
// does not move the game's random sequence.
struct Noise {
    // Must not start at 0: the shifts would keep it at 0 and every value would be -1.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits, which a float holds exactly, are scaled from 0..16777215 to the range
        // -1 up to just below 1.
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// One cycle of each pitched wave. Square and saw keep only their first few harmonics, rolled off, so they
// sound round rather than buzzy and never alias at the pitches the game uses.
class Wavetables {
public:
    static constexpr int kSize = 2048;

    Wavetables() {
        for (int i = 0; i <= kSize; ++i) {
            // The extra entry at kSize repeats the first one, so Sample can blend entry 2047 with
            // the next without wrapping.
            const double x = static_cast<double>(i % kSize) / kSize;
            tables_[0][static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * x));
            // Triangle: 0 at the start, 1 at a quarter, -1 at three quarters, back to 0. It starts
            // at zero like the sine, so a tone begins without a jump.
            tables_[1][static_cast<size_t>(i)] =
                static_cast<float>(x < 0.25 ? 4.0 * x : x < 0.75 ? 2.0 - 4.0 * x : 4.0 * x - 4.0);
            double square = 0.0, saw = 0.0;
            // The square takes odd harmonics up to 9, the saw all up to 8. The divisor weakens the
            // high ones further: harmonic 5 of the square is halved once more on top of its 1/5.
            for (int k = 1; k <= 9; ++k) {
                const double h = std::sin(kTwoPi * k * x) / k;
                if (k % 2 == 1) square += h / (1.0 + (k / 5.0) * (k / 5.0));
                if (k <= 8) saw += h / (1.0 + (k / 4.0) * (k / 4.0));
            }
            tables_[2][static_cast<size_t>(i)] = static_cast<float>(square);
            tables_[3][static_cast<size_t>(i)] = static_cast<float>(saw);
        }
        // Summed harmonics peak at different heights, so each table is scaled to a peak of 1 and
        // equal gains mean equal peaks.
        for (auto& t : tables_) {
            float peak = 0.0f;
            for (float v : t) peak = std::max(peak, std::fabs(v));
            for (float& v : t) v /= peak;
        }
    }

    // `phase` in [0, 1).
    float Sample(Wave w, double phase) const {
        // The wave's number picks the table, so the enum's order has to match the order filled in
        // the constructor. Noise has no table; Render draws it from the generator instead.
        const auto& t = tables_[static_cast<size_t>(w)];
        const double pos = phase * kSize;
        // A phase of 0.1 lands at 204.8: entry 204 plus 0.8 of the way to 205. A phase of 1 would
        // read past the table.
        const int i = static_cast<int>(pos);
        const float f = static_cast<float>(pos - i);
        return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
    }

private:
    std::array<std::array<float, kSize + 1>, 4> tables_{};
};

const Wavetables& Tables() {
    // Built on first use and then shared by every render.
    static const Wavetables tables;
    return tables;
}



// The share of the gap to the input that a one-pole low-pass closes per sample: near 0 for a low
// cutoff, near 1 for a high one.
float OnePole(float cutoffHz) { return 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kRate); }


// Adds `tone` into `out`. With `wrap`, what runs past the end comes back in at the start (a loop's seam).
void Render(std::vector<float>& out, const Tone& tone, Noise& noise, bool wrap) {
    if (out.empty()) return;
    const Wavetables& tables = Tables();
    // Edges of zero length are raised to kMinEdge, since a level that jumps within one sample is
    // heard as a click.
    const float attack = std::max(tone.attack, Tone::kMinEdge);
    const float release = std::max(tone.release, Tone::kMinEdge);
    const int start = static_cast<int>(std::lround(tone.at * kRate));
    // At least one sample each, because both counts are divided by below.
    const int holdN = std::max(1, static_cast<int>(std::lround(tone.hold * kRate)));
    const int releaseN = std::max(1, static_cast<int>(std::lround(release * kRate)));
    const float f0 = tone.freq;
    const float f1 = tone.freqEnd > 0.0f ? tone.freqEnd : tone.freq;
    // The factor per sample that turns f0 into f1 over the hold. Multiplying rather than adding
    // makes the glide even in pitch: 200 to 800 Hz passes 400 halfway.
    const double glide = std::pow(static_cast<double>(f1) / f0, 1.0 / holdN);
    // After `decay` seconds the part above `sustain` has fallen to about 37 percent (1/e). A decay
    // of 0 gives a factor of 1, so the level does not fall.
    const float decayStep = tone.decay > 0.0f ? std::exp(-1.0f / (tone.decay * kRate)) : 1.0f;
    const float lp0 = tone.lowpass;
    const float lp1 = tone.lowpassEnd > 0.0f ? tone.lowpassEnd : tone.lowpass;
    const float hpA = tone.highpass > 0.0f ? OnePole(tone.highpass) : 0.0f;
    // 1200 cents are an octave, whose logarithm is 0.693; 20 cents become about 0.0116, a swing of
    // 1.2 percent either way.
    const float vibDepth = tone.vibratoCents / 1200.0f * 0.6931472f;  // cents as a ratio's logarithm
    const int size = static_cast<int>(out.size());

    double freq = f0, phase = 0.0, vibPhase = 0.0;
    float above = 1.0f;  // the part of the level above `sustain` still to fall away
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
            if (t < attack) {
                const float x = t / attack;
                a = x * x * (3.0f - 2.0f * x);  // smoothstep: no corner at the start
            } else {
                // The decay waits for the attack to finish, so the tone reaches its full level
                // first.
                above *= decayStep;
            }
            env = a * (tone.sustain + (1.0f - tone.sustain) * above);
            // The release starts from the last held level, even when the hold ended during the
            // attack, so there is no jump between them.
            releaseFrom = env;
        } else {
            const float x = static_cast<float>(i - holdN) / releaseN;
            // Falls as a square: halfway through the release a quarter of the level is left.
            env = releaseFrom * (1.0f - x) * (1.0f - x);
        }

        // Read before the glide step, so the first sample plays at f0. The pitch stays put during
        // the release, and vibrato bends only this copy, so it does not build up in freq.
        double f = freq;
        if (i < holdN) freq *= glide;
        if (vibDepth != 0.0f) {
            vibPhase += tone.vibratoHz / kRate;
            if (vibPhase >= 1.0) vibPhase -= 1.0;
            f *= 1.0 + vibDepth * tables.Sample(Wave::Sine, vibPhase);
        }
        phase += f / kRate;  // below 1 a sample: every pitch here is far under the sample rate
        if (phase >= 1.0) phase -= 1.0;

        // Noise ignores the phase, so a noise tone's frequencies have no effect on it.
        float s = tone.wave == Wave::Noise ? noise.Next() : tables.Sample(tone.wave, phase);
        if (lp0 > 0.0f) {
            // The moving cutoff is recomputed every 32 samples, since the power and exponential
            // are costly. It sweeps by ratio: from 4000 to 1000 Hz it is at 2000 halfway through
            // the hold, then stays at the end value during the release.
            if (lp1 != lp0 && (i & 31) == 0) {
                const float x = std::min(1.0f, static_cast<float>(i) / holdN);
                lpA = OnePole(lp0 * std::pow(lp1 / lp0, x));
            }
            lp += lpA * (s - lp);
            s = lp;
        }
        // The high-pass is the signal minus its own low-passed copy.
        if (hpA > 0.0f) {
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        if (tone.crackle > 0.0f) {
            // Starts at 0, so the first sample already draws a stretch. Each lasts 60 to 459
            // samples and drops to 15 percent of the level with probability `crackle`. The draws
            // come from the shared generator, so they shift the noise of later tones.
            if (--gateLeft <= 0) {
                gateLeft = 60 + static_cast<int>((noise.Next() * 0.5f + 0.5f) * 400.0f);
                gateTarget = (noise.Next() * 0.5f + 0.5f) < tone.crackle ? 0.15f : 1.0f;
            }
            gate += gateSmooth * (gateTarget - gate);
            s *= gate;
        }

        int idx = start + i;
        // Without wrap a tone is cut at the end. The remainder also covers a tone longer than the
        // loop, which then passes over it more than once.
        if (idx >= size) {
            if (!wrap) break;
            idx %= size;
        }
        out[static_cast<size_t>(idx)] += s * env * tone.gain;
    }
}

// Scales the mix so that its peak is `level` of full scale and converts it to 16-bit.
PcmBuffer Finish(const std::vector<float>& mix, float level) {
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // A silent mix gets scale 0 instead of a division by zero. As the peak sets the scale, gains
    // only balance tones against each other: halving all of them gives the same result. A level of
    // 0.8 puts the peak at 26214.
    const float scale = peak > 0.0f ? level * 32767.0f / peak : 0.0f;
    PcmBuffer pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 1;
    pcm.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const long v = std::lround(mix[i] * scale);
        pcm.samples[i] = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
    }
    return pcm;
}

// --- [SECTION] The step sequencer ---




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
    // Semitones above C, indexed by letter from A. Octaves change at C, so A and B stand at 9 and
    // 11.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semi = kSemis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        // Without an accidental, i still points at the octave. A flat may go below the octave: Cb4
        // is 60 - 1 = 59, the same as B3.
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // A letter and accidental with no octave, such as "C#", are refused.
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    return 12 * (octave + 1) + semi;
}

std::vector<int> Chord(const std::string& token) {
    std::vector<int> notes;
    size_t begin = 0;
    // "C4+E4+G4" gives 60, 64, 67. The <= lets a trailing "+" yield one empty piece, so it is
    // reported too. A bad piece is dropped and the rest of the chord still plays.
    while (begin <= token.size()) {
        const size_t end = std::min(token.find('+', begin), token.size());
        const int n = NoteNumber(token.substr(begin, end - begin));
        if (n < 0)
            LogWarn("Synth: \"{}\" is not a note; skipped", token);
        else
            notes.push_back(n);
        begin = end + 1;
    }
    return notes;
}

void RenderPart(std::vector<float>& out, const Part& part, int totalSteps, float stepSeconds, Noise& noise) {
    const std::vector<std::string> tokens = Tokens(part.steps);
    if (tokens.empty()) return;
    const Instrument& in = part.instrument;
    const size_t n = tokens.size();
    // The pattern repeats until the song is full, and the last repeat may be cut short.
    for (int s = 0; s < totalSteps; ++s) {
        const std::string& tok = tokens[static_cast<size_t>(s) % n];
        // A "-" is normally counted by the note before it. One with no note to extend, as at the
        // start of the song, is silent like ".".
        if (tok == "." || tok == "-") continue;
        // "C4 - - ." holds for 3 steps. The count runs on into the next repeat of the pattern but
        // stops at the end of the song.
        int held = 1;
        while (s + held < totalSteps && tokens[static_cast<size_t>(s + held) % n] == "-") ++held;
        const std::vector<int> notes = Chord(tok);
        if (notes.empty()) continue;
        auto play = [&](int note, int step, int steps) {
            Tone t = Synth::Make(in.wave, step * stepSeconds, steps * stepSeconds * in.holdScale,
                          Synth::Midi(note + in.transpose), 0, in.gain, in.attack, in.decay, in.sustain, in.release);
            t.lowpass = in.lowpass;
            t = Synth::Vibrato(t, in.vibratoHz, in.vibratoCents);
            // Wrapping lets the last note's release ring on over the start of the loop.
            Render(out, t, noise, true);
        };
        if (in.arpeggio) {
            const int c = static_cast<int>(notes.size());
            // Three notes give a cycle of 4 and the order 0, 1, 2, 1: at k = 3 the index is folded
            // back to 4 - 3 = 1. A single note gives a cycle of 1, which just repeats it on every
            // step.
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

void RenderDrums(std::vector<float>& out, const Song& song, int totalSteps, float stepSeconds, Noise& noise) {
    struct Drum {
        const char* steps;
        std::vector<Tone> hit;
    };
    const float g = song.drums;
    // Each hit is a template placed at time 0, its gains scaled by the song's drum level: a
    // falling sine for the kick, filtered noise with a short tone for the snare, high noise for
    // the hat.
    const Drum drums[] = {
        {song.kick, {Synth::Make(Wave::Sine, 0, 0.12f, 150, 48, g, 0.002f, 0.06f, 0, 0.06f)}},
        {song.snare,
         {Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.12f, 0, 0, 0.5f * g, 0.002f, 0.05f, 0, 0.06f), 5000, 0, 900),
          Synth::Make(Wave::Triangle, 0, 0.06f, 185, 160, 0.35f * g, 0.002f, 0.04f, 0, 0.04f)}},
        {song.hat, {Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.03f, 0, 0, 0.16f * g, 0.002f, 0.015f, 0, 0.02f), 12000, 0, 7000)}},
    };
    for (const Drum& d : drums) {
        const std::vector<std::string> tokens = Tokens(d.steps);
        // An empty pattern leaves the drum out, and the remainder below needs at least one token.
        if (tokens.empty()) continue;
        for (int s = 0; s < totalSteps; ++s) {
            const std::string& tok = tokens[static_cast<size_t>(s) % tokens.size()];
            if (tok != "x" && tok != "X") continue;
            // A copy on purpose: the start time and the accent of this hit must not carry over to
            // the next.
            for (Tone t : d.hit) {
                t.at = s * stepSeconds;
                if (tok == "X") t.gain *= 1.25f;
                Render(out, t, noise, true);
            }
        }
    }
}
}  // namespace

// --- [SECTION] Synth ---

Synth::Tone Synth::Make(Wave wave, float at, float hold, float f0, float f1, float gain, float attack, float decay, float sustain,
          float release) {
    // Filter, vibrato and crackle keep the defaults of Tone; Filtered and Vibrato set theirs on a
    // copy and return it, so the calls can be nested.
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

Synth::Tone Synth::Filtered(Tone t, float lowpass, float lowpassEnd, float highpass) {
    t.lowpass = lowpass;
    t.lowpassEnd = lowpassEnd;
    t.highpass = highpass;
    return t;
}

Synth::Tone Synth::Vibrato(Tone t, float hz, float cents) {
    t.vibratoHz = hz;
    t.vibratoCents = cents;
    return t;
}

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz, 60 about 261.6 Hz.
float Synth::Midi(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

PcmBuffer Synth::RenderTones(const std::vector<Tone>& tones, float level, uint32_t seed) {
    float length = 0.0f;
    for (const Tone& t : tones) length = std::max(length, t.end());
    // The extra 0.01 s keeps rounding from cutting the last release, and gives an empty list a
    // short silent buffer.
    std::vector<float> mix(static_cast<size_t>(std::lround((length + 0.01f) * kRate)), 0.0f);
    Noise noise{seed};
    for (const Tone& t : tones) Render(mix, t, noise, false);
    return Finish(mix, level);
}

PcmBuffer Synth::RenderSong(const Song& song, uint32_t seed) {
    // 120 beats a minute with 4 steps a beat make a step 0.125 s. Both values must be above zero.
    const float stepSeconds = 60.0f / song.bpm / static_cast<float>(song.stepsPerBeat);
    const int totalSteps = song.stepsPerBar * song.bars;
    // Exactly the loop's length with no room for a tail, so the end joins the start in time.
    std::vector<float> mix(static_cast<size_t>(std::lround(totalSteps * stepSeconds * kRate)), 0.0f);
    Noise noise{seed};
    for (const Part& p : song.parts) RenderPart(mix, p, totalSteps, stepSeconds, noise);
    // Drums come after the parts, so a part that uses noise changes the noise the drums get.
    RenderDrums(mix, song, totalSteps, stepSeconds, noise);
    return Finish(mix, song.level);
}
