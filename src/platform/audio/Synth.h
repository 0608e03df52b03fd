#pragma once
// The synthesiser's engine: wavetable oscillators, filtered noise, envelopes and a step sequencer for melody,
// bass, chords and drums, rendered into 16-bit mono PCM. It knows no sounds of its own: callers describe a
// sound as tones (an effect) or as a song of step patterns (a loop) and get the same samples for the same
// description and seed every time. Noise comes from a generator of the sound's own, never from the game's
// Random.

#include "audio/AudioClip.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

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
        float sustain = 1.0f;
        float release = 0.05f;  // seconds from the level at the end of the hold to silence
        float vibratoHz = 0.0f;
        float vibratoCents = 0.0f;
        float lowpass = 0.0f;     // Hz, one-pole; 0 = open
        float lowpassEnd = 0.0f;  // Hz at the end of the hold (a glide of the cutoff); 0 = fixed
        float highpass = 0.0f;    // Hz, one-pole; 0 = open
        float crackle = 0.0f;     // 0..1: how much of the time the sound drops out, in random bursts

        float end() const { return at + hold + std::max(release, kMinEdge); }
        static constexpr float kMinEdge = 0.002f;  // never a faster edge than this: faster ones click
    };


    // How a part sounds. Notes last their steps times `holdScale` (below 1 leaves air between notes).
    struct Instrument {
        Wave wave = Wave::Triangle;
        float gain = 0.3f;
        float attack = 0.01f, decay = 0.2f, sustain = 0.5f, release = 0.1f;
        float vibratoHz = 0.0f, vibratoCents = 0.0f;
        float lowpass = 0.0f;
        float holdScale = 0.9f;
        bool arpeggio = false;  // a chord is played one note a step, up and down, instead of all at once
        int transpose = 0;      // semitones
    };

    // Steps, one token each, bars split by "|" for the reader: a note ("A4", "F#3", "Bb2"), a chord ("A3+C4+E4"),
    // "-" holds the note before for another step, "." is a rest. A pattern shorter than the song repeats.
    struct Part {
        Instrument instrument;
        const char* steps;
    };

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
        float drums = 0.5f;
        float level = 0.32f;
    };

    // A tone from its main values (the rest keep their defaults).
    static Tone Make(Wave wave, float at, float hold, float f0, float f1, float gain, float attack, float decay,
                     float sustain, float release);
    static Tone Filtered(Tone t, float lowpass, float lowpassEnd = 0.0f, float highpass = 0.0f);
    static Tone Vibrato(Tone t, float hz, float cents);
    // The frequency of MIDI note `note` (69 = A4 = 440 Hz).
    static float Midi(int note);

    // Mixes `tones` into one sound whose peak is `level` of full scale; `seed` seeds its noise.
    static PcmBuffer RenderTones(const std::vector<Tone>& tones, float level, uint32_t seed);
    // One whole loop of `song`, seamless at its ends; `seed` seeds its noise.
    static PcmBuffer RenderSong(const Song& song, uint32_t seed);

    // A sound rendered a slice at a time, on the caller's thread: the same samples as RenderTones or
    // RenderSong give, however the work is sliced, so a game can spread its sounds over frames. Move-only.
    class Job {
    public:
        // A job with nothing to do (done, its sound empty).
        Job();
        ~Job();
        Job(Job&&) noexcept;
        Job& operator=(Job&&) noexcept;

        // What RenderTones(tones, level, seed) gives.
        static Job Tones(std::vector<Tone> tones, float level, uint32_t seed);
        // What RenderSong(song, seed) gives. The song's texts are read here; they need not outlive the job.
        static Job Song(const Synth::Song& song, uint32_t seed);

        // Does about `samples` samples' worth of work (a sample of one tone, of the peak scan or of the
        // conversion each count one; at least one step), then returns. True once the sound is finished.
        bool Run(int samples);
        static constexpr int kWhole = std::numeric_limits<int>::max();
        bool done() const;
        // The finished sound, moved out (the job is then empty); an empty buffer before it is done.
        PcmBuffer Take();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };
};
