#pragma once
// The game's one sound player: music and effects by clip number from four tables (interface, run, shop,
// music), over the program's AudioSystem. It lives on a long-lived object; a copy made when a screen with
// its own sound player loads destroys itself, and either way the lobby music (track 0) starts again.
//
// The tables name the synthesised sounds (SoundSynth) in data/audio.json. They are made on the one thread the
// game runs on: the lobby's music when the instance wakes (at start-up, before the first screen), the rest a
// slice a frame (about 1 ms of the thread's CPU time, in Update) in the order the first screen needs them,
// each handed to the mixer once made; a clip asked for before its turn is made at once. Nothing the game
// decides depends on which clips are made yet: playing, the tables and what was played last are the same
// either way. Without an AudioSystem (tools, most tests) every call does nothing except remember what it
// would have played.
//
// It connects itself to the hooks through which the run, the monsters and the back key ask for sounds
// (RunSeams, MonsterSeams, GameController::playButtonOff) when it becomes the instance.

#include "platform/audio/Synth.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;
struct DataProblem;
class AudioSystem;

class AudioController : public Component {
public:
    static inline Ref<AudioController> instance;

    // AudioSystem table numbers of the four clip tables.
    static constexpr int kInterfaceTable = 0;
    static constexpr int kIngameTable = 1;
    static constexpr int kShopTable = 2;
    static constexpr int kMusicTable = 3;

    // The clip tables: the sound name (SoundSynth) at each clip number; an empty name is no clip. Filled
    // from data/audio.json when the instance wakes with them empty.
    std::vector<std::string> SFX_AudioClip;        // interface and lobby effects
    std::vector<std::string> SFX_IngameAudioClip;  // run effects
    std::vector<std::string> SFX_ShopAudioClip;    // shop effects
    std::vector<std::string> BGM_AudioClip;        // music tracks

    // What was played last (kept with or without a sound device): table and number of the last effect,
    // and the music track now on the music channel (-1 before any).
    int lastEffectTable = -1;
    int lastEffectNumber = -1;
    int currentBgm = -1;

    // --- Music ---
    // Replaces the music with track `id` and starts it, looping.
    void PlayBGM(int id);

    // --- Effects (each plays once; effects overlap) ---
    void PlayOnceHit();           // the player shoots: run 6, 7 or 8
    void PlayOnceMonsterHit();    // a monster is hit: run 9 or 10
    void PlayMonAttackDamage();   // a monster's attack lands: run 3, 4 or 5
    void PlayNPCBuyAudio();       // shop purchase: shop 1 to 5
    void PlayGoldSellAudio();     // gold sale: shop 2 to 5
    void PlaySFXBookPage();       // page turn: interface 3
    void PlayOnceSFXAudioById(int a);        // interface effect `a`
    void PlayOnceSFXAudio(AudioClip& au);    // a clip the caller owns (it must outlive its playing)
    void PlayOnceSFXShopAudioById(int a);    // shop effect `a`
    void PlayOnceSFXIngameAudioById(int a);  // run effect `a`
    void PlayButtonOn();   // a button pressed: interface 0
    void PlayButtonOff();  // a panel closed by the back key: interface 1
    void TestTING();       // the button sound

    // --- The mixer's exposed volumes "BGM" and "SFX", in decibels (-80 silences) ---
    // Sets one on the program's AudioSystem (when there is one) and remembers it, so headless runs and tests
    // can read what the settings did.
    static void SetMixer(const std::string& name, float decibels);
    // The last value set (0 dB before any).
    static float MixerValue(const std::string& name);
    // The volume a stored slider volume stands for: the bottom (-40 dB) silences.
    static constexpr float kSliderBottom = -40.0f;
    static constexpr float kMute = -80.0f;
    static float SliderVolume(float sliderDb) { return sliderDb <= kSliderBottom ? kMute : sliderDb; }
    // A volume slider is a loudness scale: its position (0 bottom, 1 top) is how loud it sounds against the
    // top, and the volumes are stored in decibels as before. Loudness doubles every 10 dB, so the slider runs
    // from the loudness of -40 dB (1/16) at the bottom to 0 dB at the top in even steps: half way is about
    // -9 dB, half as loud. SliderPosition is the inverse, for putting a stored volume on a slider (clamped to
    // -40..0 dB).
    static float SliderDecibels(float position);
    static float SliderPosition(float decibels);
    // The music and effects volumes the saved settings ask for: muted while switched off ("bgmOn" /
    // "sfxOn"), else the saved slider volume ("BGMSound" / "SFXSound").
    static void ApplySavedVolumes();

    // Reads data/audio.json into the four tables. A missing file leaves them empty (logged); unknown sound
    // names leave that number without a clip (logged).
    bool LoadTables();
    static constexpr const char* kFileName = "audio.json";
    // The four tables by table number, as the file gives them. False when anything is wrong: an entry that
    // is not a known sound (left empty), a missing table, a table shorter than the numbers the game plays.
    // Every problem goes to `problems` (or the log when that is null).
    using Tables = std::array<std::vector<std::string>, 4>;
    static bool ParseTables(std::string_view json, Tables& out, std::vector<DataProblem>* problems = nullptr);
    // Points the run's, the monsters', the equipment's and the back key's sound hooks at the live sound
    // player. Awake does it for the instance; call again after RunSeams::Reset or MonsterSeams::Reset.
    static void ConnectSeams();
    // A long-lived object "[AudioController]" with the sound player on it (or the live one's object when it
    // exists); the tables come from data/audio.json.
    static AudioController* Create();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Synthesis (see the header comment) ---
    // One synthesised sound: a music track or an effect of SoundSynth, by its number there.
    struct Sound {
        bool music = false;
        int number = -1;
        bool operator==(const Sound&) const = default;
    };
    // Lines up every sound the four tables name, each once, the lobby's music first (Awake does it; tests
    // call it after changing the tables). Clips already made stay.
    void QueueClips();
    // Makes queued sounds for about `cpuSeconds` of this thread's CPU time (at least one slice), handing
    // each to the mixer when it is done. True once the queue is empty. Nothing without an AudioSystem.
    bool Synthesise(double cpuSeconds);
    // The whole queue now.
    void SynthesiseAll();
    bool SynthesisDone() const { return next_ >= queue_.size(); }
    // The thread's CPU time Update gives the queue a frame, in seconds (0: a single slice a frame). Tests
    // change it to show that the queue's pace changes nothing in the game.
    static inline double sliceSeconds = 0.001;
    // For a program that starts straight in a run: every sound now, at start-up, so that no frame of the
    // run makes one (a run plays its tracks and most effects from its first seconds).
    void PrepareForRun();

private:
    const std::vector<std::string>* Table(int table) const;
    // The sound at a table's number; none for an empty or unknown name.
    std::optional<Sound> SoundAt(int table, int number) const;
    // Every number that names `sound` has its clip.
    bool Installed(AudioSystem& system, const Sound& sound) const;
    // Gives every number that names `sound` and has no clip yet its clip of `pcm`, preloaded.
    void Install(AudioSystem& system, const Sound& sound, const PcmBuffer& pcm);
    // Puts the clip into the AudioSystem's table if it is not there yet, made now if it must be. False when
    // there is no such clip.
    bool EnsureClip(AudioSystem& system, int table, int number);
    void PlayEffect(int table, int number);

    std::vector<Sound> queue_;
    size_t next_ = 0;  // the first sound of the queue not yet made
    Synth::Job job_;   // the sound under way (queue_[next_]), while it is
};
