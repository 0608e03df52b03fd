#pragma once
// The sound device: a music channel (one looping track at a time) and a group of effect channels (effects
// overlap; when all are busy the oldest gives way), numbered tables of clips, and the two mixer parameters
// "BGM" (music) and "SFX" (effects) in decibels.
//
// One AudioSystem lives for the whole program (the app makes it after SDL_Init and destroys it before
// SDL_Quit); game code reaches it through instance(). When no device can be opened (none present, a broken
// driver, or Settings::silent for headless runs) the system is silent: that is logged once, every call
// still works and keeps its state (tables, parameters), and nothing is heard.
//
// Decibels: 0 dB is full volume, -80 dB (or less) is silence, the gain is 10^(dB / 20) and it is mapped to
// the mixer's volume steps 0..128; values above 0 dB play at full volume (the mixer cannot amplify). Any
// value above -80 dB keeps at least the quietest step, so only -80 silences.

#include "audio/AudioClip.h"

#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

class AudioSystem {
public:
    struct Settings {
        int frequency = 44100;   // device sample rate, Hz
        int bufferSamples = 1024;  // device buffer, frames: larger is safer against underruns, later to hear
        int effectChannels = 16;   // effects that can sound at once
        bool silent = false;       // do not open a device at all (headless runs, tests)
    };

    explicit AudioSystem(const Settings& settings);
    AudioSystem() : AudioSystem(Settings{}) {}
    // Stops everything, frees the clips' mixer data and closes the device.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The living system, or null before it is made and after it is gone. Only one may exist at a time.
    static AudioSystem* instance();

    // A device is open (false: silent).
    bool IsOpen() const { return open_; }

    // --- Mixer parameters ("BGM", "SFX"), in decibels, kept within -80..20 ---
    // False (logged once) for any other name.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // --- Clip tables ---
    // Puts `clip` at `number` of table `table` (both 0 or more), replacing what was there; the system owns it.
    void SetClip(int table, int number, AudioClip clip);
    // The clip, or null when the table has none at that number. Valid until replaced or the system dies.
    AudioClip* Clip(int table, int number);
    // Hands the clip to the mixer now (as an effect, or as music), so that its first play costs nothing.
    // Nothing while silent or for a number without a clip.
    void Preload(int table, int number, bool asMusic);
    // One more than the highest number set in the table (0 for an unknown table).
    int ClipCount(int table) const;

    // --- Effects ---
    // Plays the clip once on a free effect channel. False when there is no such clip (logged once per
    // number); true otherwise, also while silent.
    bool PlayEffect(int table, int number);
    // A clip the caller owns; it must outlive its playing (destroying it stops it).
    bool PlayEffect(AudioClip& clip);
    void StopEffects();

    // --- Music ---
    // Replaces the music with the clip and plays it from the start, looping. False when there is no such
    // clip; the music then goes on as it was.
    bool PlayMusic(int table, int number);
    bool PlayMusic(AudioClip& clip);
    void StopMusic();
    bool IsMusicPlaying() const;

    // Holds music and effects where they are (the app went to the background) or lets them go on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // --- Decibel arithmetic (pure) ---
    // Linear gain for `decibels`: 1 at 0 dB, about 0.5 at -6 dB, 0 at -80 dB and below.
    static float DecibelsToGain(float decibels);
    // Mixer volume step 0..128 for `decibels` (see the header comment).
    static int DecibelsToVolume(float decibels);
    // The decibels of a volume step: 0 for 128, -80 for 0.
    static float VolumeToDecibels(int volume);

    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    static constexpr int kMaxVolume = 128;  // the desktop mixer's volume steps; the web's mixer keeps them

private:
    void ApplyVolumes();
    bool Play(AudioClip& clip);
    bool StartMusic(AudioClip& clip);
    void NoteSilentOnce();

    Settings settings_;
    bool open_ = false;
    bool paused_ = false;
    bool toldSilent_ = false;
    bool toldBadName_ = false;
    uint32_t device_ = 0;
    float bgmDecibels_ = 0.0f;
    float sfxDecibels_ = 0.0f;
    std::vector<std::vector<std::unique_ptr<AudioClip>>> tables_;
    std::set<std::pair<int, int>> toldMissing_;  // (table, number) already logged
    const AudioClip* music_ = nullptr;  // the clip on the music channel, for identity only: never followed
};
