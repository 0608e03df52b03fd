/*
 * Renders sounds as mono 16-bit PCM from a list of tones or from a song written as step patterns.
 * AddPart and AddDrums first expand a song into the same kind of tone list, so both take one path:
 * a Job adds the tones one after another into a float mix through a Voice, finds the peak, then
 * scales and converts. The tones of a job share one noise generator, so their order is part of the
 * result. A Job can be run in slices and keeps its place in State; Take hands over the buffer once
 * the last stage is done.
 */
#include "audio/Synth.h"

#include "core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

// [SECTION] Oscillators, noise and the tone renderer
// [SECTION] The step sequencer
// [SECTION] Synth
// [SECTION] Synth::Job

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
    // Zero maps to itself under the shifts below and would give -1 for every sample, so noise
    // needs a nonzero seed.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, so the result runs from -1 to just below 1.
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
            // The modulo makes the extra last entry equal to the first, so Sample can read one
            // entry past its position without wrapping.
            const double x = static_cast<double>(i % kSize) / kSize;
            tables_[0][static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * x));
            // Starts at 0 and rises, in step with the sine: 1 at a quarter of the cycle, 0 at the
            // half, -1 at three quarters.
            tables_[1][static_cast<size_t>(i)] =
                static_cast<float>(x < 0.25 ? 4.0 * x : x < 0.75 ? 2.0 - 4.0 * x : 4.0 * x - 4.0);
            // The square sums the odd harmonics 1 to 9 and the saw harmonics 1 to 8. On top of the
            // usual 1/k, the roll-off halves the square's 5th harmonic and the saw's 4th.
            double square = 0.0, saw = 0.0;
            for (int k = 1; k <= 9; ++k) {
                const double h = std::sin(kTwoPi * k * x) / k;
                if (k % 2 == 1) square += h / (1.0 + (k / 5.0) * (k / 5.0));
                if (k <= 8) saw += h / (1.0 + (k / 4.0) * (k / 4.0));
            }
            tables_[2][static_cast<size_t>(i)] = static_cast<float>(square);
            tables_[3][static_cast<size_t>(i)] = static_cast<float>(saw);
        }
        // The shortened sums do not peak at 1 by themselves. Scaling each table to a peak of 1
        // makes a tone's gain mean the same peak for every pitched wave.
        for (auto& t : tables_) {
            float peak = 0.0f;
            for (float v : t) peak = std::max(peak, std::fabs(v));
            for (float& v : t) v /= peak;
        }
    }

    // `phase` in [0, 1).
    float Sample(Wave w, double phase) const {
        // The tables are filled in the order sine, triangle, square, saw, and the values of Wave
        // must follow it. Noise has no table; Voice::Run takes it from the generator instead.
        const auto& t = tables_[static_cast<size_t>(w)];
        const double pos = phase * kSize;
        const int i = static_cast<int>(pos);
        const float f = static_cast<float>(pos - i);
        return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
    }

private:
    std::array<std::array<float, kSize + 1>, 4> tables_{};
};

// Built on the first call and shared by every voice after that.
const Wavetables& Tables() {
    static const Wavetables tables;
    return tables;
}



// The share of the remaining distance a one-pole low-pass covers per sample, used as y += a * (x -
// y). A higher cutoff brings it closer to 1, which passes the input unchanged.
float OnePole(float cutoffHz) { return 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kRate); }


// One tone being added into a mix, resumable: Run continues where the last call stopped, so a tone added in
// slices gives the same samples as one added at once. With `wrap`, what runs past the end comes back in at
// the start (a loop's seam).
class Voice {
public:
    // Times become whole samples, at least one each for hold and release, since both are divisors
    // later. glide_ is the ratio per sample that takes the pitch from f0_ to f1_ over the hold,
    // and decayStep_ leaves about 37% of the decaying part after `decay` seconds. A pitched tone
    // needs a freq above 0; noise can have 0, as it never reads the wave tables. A mix of size 0
    // makes the voice done at once, so the modulo in Run never sees 0.
    Voice(const Tone& tone, bool wrap, int size)
        : tone_(tone),
          wrap_(wrap),
          size_(size),
          attack_(std::max(tone.attack, Tone::kMinEdge)),
          start_(static_cast<int>(std::lround(tone.at * kRate))),
          holdN_(std::max(1, static_cast<int>(std::lround(tone.hold * kRate)))),
          releaseN_(std::max(1, static_cast<int>(std::lround(std::max(tone.release, Tone::kMinEdge) * kRate)))),
          f0_(tone.freq),
          f1_(tone.freqEnd > 0.0f ? tone.freqEnd : tone.freq),
          glide_(std::pow(static_cast<double>(f1_) / f0_, 1.0 / holdN_)),
          decayStep_(tone.decay > 0.0f ? std::exp(-1.0f / (tone.decay * kRate)) : 1.0f),
          lp0_(tone.lowpass),
          lp1_(tone.lowpassEnd > 0.0f ? tone.lowpassEnd : tone.lowpass),
          hpA_(tone.highpass > 0.0f ? OnePole(tone.highpass) : 0.0f),
          vibDepth_(tone.vibratoCents / 1200.0f * 0.6931472f),  // cents as a ratio's logarithm
          freq_(f0_),
          lpA_(lp0_ > 0.0f ? OnePole(lp0_) : 1.0f),
          done_(size <= 0) {}

    bool done() const { return done_; }

    // Adds at most `count` more samples of the tone into `out`; returns how many it went through.
    int Run(std::vector<float>& out, Noise& noise, int count) {
        if (done_) return 0;
        const Wavetables& tables = Tables();
        const int total = holdN_ + releaseN_;
        int ran = 0;
        for (; i_ < total && ran < count; ++i_, ++ran) {
            const int i = i_;
            float env;
            // The decay waits for the attack to finish. After that the level falls from 1 towards
            // `sustain`: with sustain 0.5 and above_ down to 0.5, it is 0.75.
            if (i < holdN_) {
                const float t = static_cast<float>(i) / kRate;
                float a = 1.0f;
                if (t < attack_) {
                    const float x = t / attack_;
                    a = x * x * (3.0f - 2.0f * x);  // smoothstep: no corner at the start
                } else {
                    above_ *= decayStep_;
                }
                env = a * (tone_.sustain + (1.0f - tone_.sustain) * above_);
                // The release starts from the last level of the hold, so a hold that ends during
                // the attack or decay causes no jump.
                releaseFrom_ = env;
            } else {
                // Falls as a square: halfway through the release a quarter of the level is left.
                const float x = static_cast<float>(i - holdN_) / releaseN_;
                env = releaseFrom_ * (1.0f - x) * (1.0f - x);
            }

            double f = freq_;
            // The glide ends with the hold, and the release stays at the pitch reached.
            if (i < holdN_) freq_ *= glide_;
            if (vibDepth_ != 0.0f) {
                vibPhase_ += tone_.vibratoHz / kRate;
                if (vibPhase_ >= 1.0) vibPhase_ -= 1.0;
                // Multiplying by 1 plus the logarithm stands in for the exact power of two, which
                // is close for small depths: 12 cents swings the pitch by about 0.7% each way.
                f *= 1.0 + vibDepth_ * tables.Sample(Wave::Sine, vibPhase_);
            }
            phase_ += f / kRate;  // below 1 a sample: every pitch here is far under the sample rate
            if (phase_ >= 1.0) phase_ -= 1.0;

            float s = tone_.wave == Wave::Noise ? noise.Next() : tables.Sample(tone_.wave, phase_);
            if (lp0_ > 0.0f) {
                // The cutoff moves by equal ratios, so a sweep from 8000 to 2000 Hz passes 4000
                // halfway through the hold. It is worked out only every 32 samples to save the pow
                // and exp. The test uses the tone's own sample count, so slicing does not shift
                // it.
                if (lp1_ != lp0_ && (i & 31) == 0) {
                    const float x = std::min(1.0f, static_cast<float>(i) / holdN_);
                    lpA_ = OnePole(lp0_ * std::pow(lp1_ / lp0_, x));
                }
                lp_ += lpA_ * (s - lp_);
                s = lp_;
            }
            // The high-pass is the signal minus its own low-passed copy.
            if (hpA_ > 0.0f) {
                hpLow_ += hpA_ * (s - hpLow_);
                s -= hpLow_;
            }
            // The gate picks a new target every 60 to 459 samples: 0.15 with a chance of
            // `crackle`, otherwise fully open. gateLeft_ starts at 0, so the first sample already
            // picks one. Both draws come from the job's shared generator and so change the noise
            // of later tones.
            if (tone_.crackle > 0.0f) {
                if (--gateLeft_ <= 0) {
                    gateLeft_ = 60 + static_cast<int>((noise.Next() * 0.5f + 0.5f) * 400.0f);
                    gateTarget_ = (noise.Next() * 0.5f + 0.5f) < tone_.crackle ? 0.15f : 1.0f;
                }
                gate_ += gateSmooth_ * (gateTarget_ - gate_);
                s *= gate_;
            }

            // `at` must not be negative, since only the upper end is checked here.
            int idx = start_ + i;
            if (idx >= size_) {
                if (!wrap_) {
                    done_ = true;  // the rest would fall past the end of the sound
                    return ran + 1;
                }
                // In a loop of 1000 samples, index 1003 lands on 3. The modulo also copes with a
                // tone longer than the whole loop.
                idx %= size_;
            }
            out[static_cast<size_t>(idx)] += s * env * tone_.gain;
        }
        if (i_ >= total) done_ = true;
        return ran;
    }

private:
    // Members are initialised in the order they are declared, and several read earlier ones:
    // glide_ needs holdN_, f0_ and f1_, while freq_ and lpA_ further down need f0_ and lp0_. Keep
    // that order when moving fields.
    Tone tone_;
    bool wrap_;
    int size_;
    float attack_;
    int start_, holdN_, releaseN_;
    float f0_, f1_;
    double glide_;
    float decayStep_;
    float lp0_, lp1_, hpA_, vibDepth_;

    // Everything that changes from sample to sample is kept here and not in locals of Run; a value
    // left in a local would be lost between slices.
    int i_ = 0;
    double freq_, phase_ = 0.0, vibPhase_ = 0.0;
    float above_ = 1.0f;  // the part of the level above `sustain` still to fall away
    float releaseFrom_ = 0.0f;
    float lp_ = 0.0f, hpLow_ = 0.0f, lpA_;
    float gate_ = 1.0f, gateTarget_ = 1.0f;
    int gateLeft_ = 0;
    const float gateSmooth_ = OnePole(200.0f);  // 200 Hz: drop-outs crackle without clicking
    bool done_;
};

// --- [SECTION] The step sequencer ---




std::vector<std::string> Tokens(const char* steps) {
    // "|" separates like a space wherever it stands: patterns are written as joined string literals, where a
    // bar line easily ends up glued to the next note.
    std::string text(steps);
    // "C4 -|E4" gives three tokens. Reading with >> skips runs of spaces, so a bar line between
    // spaces adds no empty token.
    std::replace(text.begin(), text.end(), '|', ' ');
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) out.push_back(tok);
    return out;
}

// "C#4" → 61. -1 for anything else (logged: it is a typo in a song).
int NoteNumber(const std::string& name) {
    // Semitones above C, indexed from the letter A, because octave numbers change at C.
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
    // An accidental with no octave, such as "C#", ends here.
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    // "C#4" is 12 * 5 + 1 = 61. Accidentals may cross the octave: "Cb4" gives 59, the same as
    // "B3".
    return 12 * (octave + 1) + semi;
}

std::vector<int> Chord(const std::string& token) {
    std::vector<int> notes;
    size_t begin = 0;
    while (begin <= token.size()) {
        // Without another "+", end is the token's size, so begin then passes it and the loop
        // stops. "C4+E4+G4" gives 60, 64 and 67; a trailing "+" leaves an empty last piece, which
        // is logged and skipped.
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

// The tones of one part, in the order they are mixed.
void AddPart(std::vector<Tone>& out, const Part& part, int totalSteps, float stepSeconds) {
    const std::vector<std::string> tokens = Tokens(part.steps);
    if (tokens.empty()) return;
    const Instrument& in = part.instrument;
    const size_t n = tokens.size();
    for (int s = 0; s < totalSteps; ++s) {
        // A pattern shorter than the song repeats: 16 tokens in a song of 64 steps play four
        // times. Each part can have its own length.
        const std::string& tok = tokens[static_cast<size_t>(s) % n];
        if (tok == "." || tok == "-") continue;
        // Counts the steps the note lasts, itself included. The count runs on over the pattern's
        // repeat, so a leading "-" extends the note before it, but it stops at the end of the
        // song.
        int held = 1;
        while (s + held < totalSteps && tokens[static_cast<size_t>(s + held) % n] == "-") ++held;
        const std::vector<int> notes = Chord(tok);
        if (notes.empty()) continue;
        // holdScale stretches or shortens the held time only; the release comes after it. The 0
        // passed as the end frequency means no glide.
        auto play = [&](int note, int step, int steps) {
            Tone t = Synth::Make(in.wave, step * stepSeconds, steps * stepSeconds * in.holdScale,
                          Synth::Midi(note + in.transpose), 0, in.gain, in.attack, in.decay, in.sustain, in.release);
            t.lowpass = in.lowpass;
            out.push_back(Synth::Vibrato(t, in.vibratoHz, in.vibratoCents));
        };
        if (in.arpeggio) {
            const int c = static_cast<int>(notes.size());
            // Three notes give a cycle of 4 and the order 0, 1, 2, 1: at k = 3 the index 3 is
            // folded back to 4 - 3 = 1. A single note has a cycle of 1, which also keeps the
            // modulo away from 0.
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

void AddDrums(std::vector<Tone>& out, const Song& song, int totalSteps, float stepSeconds) {
    struct Drum {
        const char* steps;
        std::vector<Tone> hit;
    };
    const float g = song.drums;
    // Each hit is written as if at time 0 and placed on its step below. The kick drops from 150 to
    // 48 Hz, the snare is band-limited noise over a short triangle tone, and the hat is noise kept
    // between about 7000 and 12000 Hz. Their sustain of 0 lets them die away during the hold.
    const Drum drums[] = {
        {song.kick, {Synth::Make(Wave::Sine, 0, 0.12f, 150, 48, g, 0.002f, 0.06f, 0, 0.06f)}},
        {song.snare,
         {Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.12f, 0, 0, 0.5f * g, 0.002f, 0.05f, 0, 0.06f), 5000, 0, 900),
          Synth::Make(Wave::Triangle, 0, 0.06f, 185, 160, 0.35f * g, 0.002f, 0.04f, 0, 0.04f)}},
        {song.hat, {Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.03f, 0, 0, 0.16f * g, 0.002f, 0.015f, 0, 0.02f), 12000, 0, 7000)}},
    };
    for (const Drum& d : drums) {
        const std::vector<std::string> tokens = Tokens(d.steps);
        if (tokens.empty()) continue;
        for (int s = 0; s < totalSteps; ++s) {
            const std::string& tok = tokens[static_cast<size_t>(s) % tokens.size()];
            // Any other token is a rest, and no warning is logged for it.
            if (tok != "x" && tok != "X") continue;
            // A copy, so that the time and the accent's extra gain do not carry over to the next
            // hit.
            for (Tone t : d.hit) {
                t.at = s * stepSeconds;
                if (tok == "X") t.gain *= 1.25f;
                out.push_back(t);
            }
        }
    }
}
}  // namespace

// --- [SECTION] Synth ---

Synth::Tone Synth::Make(Wave wave, float at, float hold, float f0, float f1, float gain, float attack, float decay, float sustain,
          float release) {
    // An `f1` of 0 keeps the pitch at `f0`, because Voice reads a freqEnd of 0 or less as no
    // glide. Filters and vibrato stay at Tone's defaults until Filtered or Vibrato sets them.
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

// Works on a copy and returns it, so calls can be nested around Make. In Voice, 0 turns off the
// low-pass or the high-pass, and a `lowpassEnd` of 0 keeps the cutoff still.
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

// Equal temperament from note 69 at 440 Hz: note 60 is nine semitones lower, about 261.6 Hz.
float Synth::Midi(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

PcmBuffer Synth::RenderTones(const std::vector<Tone>& tones, float level, uint32_t seed) {
    Job job = Job::Tones(tones, level, seed);
    // Take gives an empty buffer for an unfinished job, so this one call has to get through every
    // stage.
    job.Run(Job::kWhole);
    return job.Take();
}

PcmBuffer Synth::RenderSong(const Song& song, uint32_t seed) {
    Job job = Job::Song(song, seed);
    job.Run(Job::kWhole);
    return job.Take();
}

// --- [SECTION] Synth::Job ---

struct Synth::Job::State {
    // The stages run strictly in this order, since the scale is known only when the whole mix has
    // been scanned.
    enum class Stage { Tones, Peak, Convert, Done };
    std::vector<Tone> tones;
    bool wrap = false;
    float level = 0.0f;
    Noise noise{0};
    // Kept in float because overlapping tones can add up to more than full scale before the peak
    // is known.
    std::vector<float> mix;
    Stage stage = Stage::Tones;
    size_t tone = 0;                // the tone being added
    std::optional<Voice> voice;     // its voice, once started
    size_t at = 0;                  // the next sample of the peak scan or of the conversion
    float peak = 0.0f;
    float scale = 0.0f;
    PcmBuffer pcm;
};

// Defined below State because destroying or replacing the owned State needs its complete type.
Synth::Job::Job() = default;
Synth::Job::~Job() = default;
Synth::Job::Job(Job&&) noexcept = default;
Synth::Job& Synth::Job::operator=(Job&&) noexcept = default;

Synth::Job Synth::Job::Tones(std::vector<Tone> tones, float level, uint32_t seed) {
    float length = 0.0f;
    for (const Tone& t : tones) length = std::max(length, t.end());
    Job job;
    job.state_ = std::make_unique<State>();
    State& s = *job.state_;
    // The buffer reaches 10 ms past the latest end, so an empty list still gives 10 ms of silence.
    s.mix.assign(static_cast<size_t>(std::lround((length + 0.01f) * kRate)), 0.0f);
    s.tones = std::move(tones);
    s.level = level;
    s.noise = Noise{seed};
    return job;
}

Synth::Job Synth::Job::Song(const Synth::Song& song, uint32_t seed) {
    // At 120 bpm with 4 steps to the beat a step is 0.125 s, so 64 steps make a loop of 8 s. Both
    // divisors must be above 0.
    const float stepSeconds = 60.0f / song.bpm / static_cast<float>(song.stepsPerBeat);
    const int totalSteps = song.stepsPerBar * song.bars;
    Job job;
    job.state_ = std::make_unique<State>();
    State& s = *job.state_;
    // No tail is added, unlike in Tones: the length is exactly the loop, and wrap folds late
    // releases back into its start.
    s.mix.assign(static_cast<size_t>(std::lround(totalSteps * stepSeconds * kRate)), 0.0f);
    // Parts go first, then drums. Changing this order changes which stretch of the noise each tone
    // gets.
    for (const Part& p : song.parts) AddPart(s.tones, p, totalSteps, stepSeconds);
    AddDrums(s.tones, song, totalSteps, stepSeconds);
    s.wrap = true;
    s.level = song.level;
    s.noise = Noise{seed};
    return job;
}

// A job without a state, whether never set up or already taken, counts as done, so a loop that
// waits for it ends.
bool Synth::Job::done() const { return !state_ || state_->stage == State::Stage::Done; }

bool Synth::Job::Run(int samples) {
    if (done()) return true;
    State& s = *state_;
    // At least one unit of work is done per call, so repeated calls always get to the end, even
    // with 0 or a negative count.
    int left = std::max(1, samples);
    while (left > 0 && s.stage != State::Stage::Done) {
        switch (s.stage) {
            case State::Stage::Tones:
                if (s.tone >= s.tones.size()) {
                    // Costs nothing from the budget; the loop goes straight on to the peak scan
                    // with what is left.
                    s.stage = State::Stage::Peak;
                    break;
                }
                if (!s.voice) s.voice.emplace(s.tones[s.tone], s.wrap, static_cast<int>(s.mix.size()));
                // The budget counts samples of each tone, so overlapping tones are each paid for.
                // A voice that is done from the start returns 0 and is still charged 1, which
                // keeps the loop moving.
                left -= std::max(1, s.voice->Run(s.mix, s.noise, left));
                if (s.voice->done()) {
                    s.voice.reset();
                    ++s.tone;
                }
                break;
            case State::Stage::Peak: {
                // The loudest sample sets the scale that makes the peak `level` of full scale.
                const size_t begin = s.at;
                const size_t end = std::min(s.mix.size(), s.at + static_cast<size_t>(left));
                for (; s.at < end; ++s.at) s.peak = std::max(s.peak, std::fabs(s.mix[s.at]));
                left -= static_cast<int>(end - begin) + 1;
                if (s.at >= s.mix.size()) {
                    // A level of 0.5 puts the loudest sample at about half of 32767, and quiet
                    // mixes are raised to it as well. A silent mix gets 0 rather than a division
                    // by zero.
                    s.scale = s.peak > 0.0f ? s.level * 32767.0f / s.peak : 0.0f;
                    s.pcm.sampleRate = kRate;
                    s.pcm.channels = 1;
                    s.pcm.samples.resize(s.mix.size());
                    // The conversion uses the same counter and has to start again from the first
                    // sample.
                    s.at = 0;
                    s.stage = State::Stage::Convert;
                }
                break;
            }
            case State::Stage::Convert: {
                const size_t begin = s.at;
                const size_t end = std::min(s.mix.size(), s.at + static_cast<size_t>(left));
                for (; s.at < end; ++s.at) {
                    const long v = std::lround(s.mix[s.at] * s.scale);
                    // With a level above 1 the scaled samples exceed the range and are cut off
                    // here rather than wrapping round in the cast.
                    s.pcm.samples[s.at] = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
                }
                left -= static_cast<int>(end - begin) + 1;
                if (s.at >= s.mix.size()) {
                    s.mix = {};
                    s.tones = {};
                    s.stage = State::Stage::Done;
                }
                break;
            }
            case State::Stage::Done: break;
        }
    }
    return s.stage == State::Stage::Done;
}

PcmBuffer Synth::Job::Take() {
    // An unfinished job is left as it is and can still be run on. After a successful take the
    // state is gone, so a second call gives an empty buffer.
    if (!state_ || state_->stage != State::Stage::Done) return {};
    PcmBuffer pcm = std::move(state_->pcm);
    state_.reset();
    return pcm;
}
