/*
 * Turns tables of sound names into synthesised clips and plays them by table and number. Awake
 * claims the single instance, loads the tables, connects the callbacks through which other systems
 * ask for sounds, fills the synthesis queue and starts the lobby music. Update then spends a small
 * time budget per frame on the queue, while EnsureClip finishes on the spot a sound that is needed
 * before its turn. Between frames, an unfinished job_ belongs to queue_[next_]. Volumes are kept
 * apart from the clips, in decibels by mixer name, and the saved ones are applied in Start.
 */
#include "sound/AudioController.h"

#include "art/SoundSynth.h"
#include "equipment/DataFields.h"
#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Clocks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/GameController.h"
#include "run/RunSeams.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

using nlohmann::ordered_json;

namespace {
constexpr const char* kFile = AudioController::kFileName;

// Effects and music are numbered separately, so a number means something only together with the
// music flag that Sound carries. An unknown name gives -1.
int EffectNumber(std::string_view name) {
    for (int n = 0; n < SoundSynth::kEffectCount; ++n)
        if (SoundSynth::EffectName(n) == name) return n;
    return -1;
}

int MusicNumber(std::string_view name) {
    for (int n = 0; n < SoundSynth::kMusicCount; ++n)
        if (SoundSynth::MusicName(n) == name) return n;
    return -1;
}
}  // namespace

// [SECTION] Tables --------------------------------------------------------------------------------------------

bool AudioController::ParseTables(std::string_view json, Tables& out, std::vector<DataProblem>* problems) {
    const ordered_json doc = ordered_json::parse(json, nullptr, false);
    // Cleared before any check, so a refused document leaves empty tables and not the previous
    // ones.
    for (auto& t : out) t.clear();
    if (!doc.is_object()) {
        DataFields::Report(problems, kFile, "(파일 전체)", "JSON 객체가 아닙니다");
        return false;
    }
    bool ok = true;
    // The numbers each table must hold: the game plays clips up to these numbers.
    static const struct {
        const char* key;
        bool music;
        // A count, not the highest number: 20 stands for the numbers 0 to 19.
        size_t needed;
    } kTables[] = {{"interface", false, 20}, {"ingame", false, 14}, {"shop", false, 6}, {"music", true, 7}};
    // The index t selects both the row here and the table in out, and LoadTables picks from out by
    // kInterfaceTable and its siblings. The rows must therefore stay in the order of those
    // constants.
    for (size_t t = 0; t < std::size(kTables); ++t) {
        const auto& table = kTables[t];
        auto it = doc.find(table.key);
        if (it == doc.end() || !it->is_array()) {
            DataFields::Report(problems, kFile, table.key, "소리 표(배열)가 없습니다");
            ok = false;
            // Goes on to the next table, so one pass reports the problems of all four.
            continue;
        }
        for (const ordered_json& entry : *it) {
            // The size so far is the entry's own index, because every entry, good or bad, adds
            // exactly one name.
            const std::string where = std::string(table.key) + "[" + std::to_string(out[t].size()) + "]";
            std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
            if (!entry.is_string() || name.empty()) {
                DataFields::Report(problems, kFile, where, "소리 이름(문자열)이어야 합니다");
                name.clear();
                ok = false;
            } else if ((table.music ? MusicNumber(name) : EffectNumber(name)) < 0) {
                DataFields::Report(problems, kFile, where, "\"" + name + "\"이라는 소리는 없습니다");
                name.clear();
                ok = false;
            }
            // A refused entry is kept as an empty name so that later sounds hold their numbers: in
            // a list of a good, a bad and a good name, the last is still number 2. SoundAt treats
            // the empty name as no sound.
            out[t].push_back(std::move(name));
        }
        if (out[t].size() < table.needed) {
            DataFields::Report(problems, kFile, table.key,
                               "소리가 " + std::to_string(out[t].size()) + "개뿐입니다 (게임이 0에서 " +
                                   std::to_string(table.needed - 1) + "번까지 씁니다)");
            ok = false;
        }
    }
    return ok;
}

bool AudioController::LoadTables() {
    const auto text = Assets::ReadText(kFile);
    if (!text) {
        LogError("{}: missing; the game is silent", kFile);
        return false;
    }
    Tables tables;
    // The tables are taken over even when ok is false, so one bad entry silences its own number
    // and leaves the others playable.
    const bool ok = ParseTables(*text, tables);
    SFX_AudioClip = std::move(tables[kInterfaceTable]);
    SFX_IngameAudioClip = std::move(tables[kIngameTable]);
    SFX_ShopAudioClip = std::move(tables[kShopTable]);
    BGM_AudioClip = std::move(tables[kMusicTable]);
    return ok;
}

// Null for an unknown table number. SoundAt checks for that, while the loops below pass the four
// known constants and dereference directly.
const std::vector<std::string>* AudioController::Table(int table) const {
    switch (table) {
        case kInterfaceTable: return &SFX_AudioClip;
        case kIngameTable: return &SFX_IngameAudioClip;
        case kShopTable: return &SFX_ShopAudioClip;
        case kMusicTable: return &BGM_AudioClip;
        default: return nullptr;
    }
}

// [SECTION] Synthesis ----------------------------------------------------------------------------------------

namespace {
// The work between two looks at the clock (about 20 µs).
constexpr int kSliceSamples = 4096;

Synth::Job JobFor(const AudioController::Sound& sound) {
    return sound.music ? SoundSynth::MusicJob(sound.number) : SoundSynth::EffectJob(sound.number);
}
}  // namespace

// Translates a place in a table into the synthesiser's own number. An unknown table, a number out
// of range, an empty name and an unknown name all give nullopt.
std::optional<AudioController::Sound> AudioController::SoundAt(int table, int number) const {
    const std::vector<std::string>* names = Table(table);
    if (!names || number < 0 || number >= static_cast<int>(names->size())) return std::nullopt;
    const std::string& name = (*names)[static_cast<size_t>(number)];
    const bool music = table == kMusicTable;
    const int n = name.empty() ? -1 : music ? MusicNumber(name) : EffectNumber(name);
    if (n < 0) return std::nullopt;
    return Sound{music, n};
}

// One sound may stand under several numbers, so it counts as installed only when each of them has
// a clip. If just one of two has it, the sound is made again and Install fills the gap.
bool AudioController::Installed(AudioSystem& system, const Sound& sound) const {
    for (int table : {kInterfaceTable, kIngameTable, kShopTable, kMusicTable})
        for (int number = 0; number < static_cast<int>(Table(table)->size()); ++number)
            if (SoundAt(table, number) == sound && !system.Clip(table, number)) return false;
    return true;
}

void AudioController::Install(AudioSystem& system, const Sound& sound, const PcmBuffer& pcm) {
    // Every number that names the sound gets its clip (each its own copy of the samples).
    for (int table : {kInterfaceTable, kIngameTable, kShopTable, kMusicTable}) {
        const auto& names = *Table(table);
        for (int number = 0; number < static_cast<int>(names.size()); ++number) {
            if (SoundAt(table, number) != sound || system.Clip(table, number)) continue;
            system.SetClip(table, number, AudioClip(pcm, names[static_cast<size_t>(number)]));
            system.Preload(table, number, sound.music);
        }
    }
}

// Returns false when the place names no usable sound; otherwise the clip exists on return. The
// caller waits for the whole synthesis, which is why the queue tries to be ahead of it.
bool AudioController::EnsureClip(AudioSystem& system, int table, int number) {
    if (system.Clip(table, number)) return true;
    const std::optional<Sound> sound = SoundAt(table, number);
    if (!sound) return false;
    // Asked for before its turn: made now, whole (the slices done so far count when it is the one under way).
    Synth::Job job;
    if (next_ < queue_.size() && queue_[next_] == *sound && !job_.done()) {
        job = std::move(job_);
        // Put back to an idle job, so that Synthesise starts the next sound afresh and does not go
        // on with the moved-out one.
        job_ = {};
        ++next_;
    } else {
        // A sound still waiting further back stays in the queue; Synthesise finds it installed
        // when its turn comes and steps over it.
        job = JobFor(*sound);
    }
    job.Run(Synth::Job::kWhole);
    Install(system, *sound, job.Take());
    return true;
}

// Needs the tables filled first. Calling it again drops a half-made job and starts over, but clips
// already installed are not made twice, since Synthesise skips them.
void AudioController::QueueClips() {
    queue_.clear();
    next_ = 0;
    job_ = {};
    // Each sound once, however many numbers name it: the lobby's music and the interface first (the first
    // screen's), then the shop's, the run's effects and the rest of the music.
    for (int table : {kInterfaceTable, kShopTable, kIngameTable, kMusicTable})
        for (int number = 0; number < static_cast<int>(Table(table)->size()); ++number) {
            const std::optional<Sound> sound = SoundAt(table, number);
            if (sound && std::find(queue_.begin(), queue_.end(), *sound) == queue_.end()) queue_.push_back(*sound);
        }
    // Music number 0 is the track Awake starts with. It was queued last with the other music, so
    // it is taken out and put in front; without a usable entry the order stays as built.
    if (const std::optional<Sound> lobby = SoundAt(kMusicTable, 0)) {
        std::erase(queue_, *lobby);
        queue_.insert(queue_.begin(), *lobby);
    }
}

// Works through the queue until it is empty or cpuSeconds of this thread's processor time are used
// up. The clock is read after a slice, so a budget of 0 still makes one slice of progress and any
// budget can be overrun by the length of one.
bool AudioController::Synthesise(double cpuSeconds) {
    AudioSystem* system = AudioSystem::instance();
    // Clips are stored in the audio system, so without one nothing is made and the queue stays as
    // it is.
    if (!system) return SynthesisDone();
    const double start = Clocks::ThreadCpuSeconds();
    while (next_ < queue_.size()) {
        const Sound& sound = queue_[next_];
        // Looks for an existing clip only between jobs, so a job already begun is carried to its
        // end.
        if (job_.done() && Installed(*system, sound)) {
            ++next_;  // made on first need before its turn
            continue;
        }
        if (job_.done()) job_ = JobFor(sound);
        // True when the sound is complete. Otherwise job_ keeps its progress and the next slice,
        // perhaps in a later frame, continues from there.
        if (job_.Run(kSliceSamples)) {
            Install(*system, sound, job_.Take());
            job_ = {};
            ++next_;
        }
        if (Clocks::ThreadCpuSeconds() - start >= cpuSeconds) break;
    }
    return SynthesisDone();
}

// Elapsed time never reaches infinity, so the loop ends only with the queue. Blocks until then.
void AudioController::SynthesiseAll() { Synthesise(std::numeric_limits<double>::infinity()); }

void AudioController::PrepareForRun() {
    // The run's tracks and effects are most of the queue; the rest (the lobby's effects) is a few
    // milliseconds more, and then no frame of the run makes any.
    SynthesiseAll();
}

// [SECTION] Playing -------------------------------------------------------------------------------------------

void AudioController::PlayEffect(int table, int number) {
    // Recorded before the system is looked up, so the last request can be read even when there is
    // no audio system to play it.
    lastEffectTable = table;
    lastEffectNumber = number;
    AudioSystem* system = AudioSystem::instance();
    if (!system) return;
    EnsureClip(*system, table, number);
    // A number without a clip is logged once by the system.
    system->PlayEffect(table, number);
}

void AudioController::PlayBGM(int id) {
    // Set even without an audio system, like the last effect above.
    currentBgm = id;
    AudioSystem* system = AudioSystem::instance();
    if (!system) return;
    EnsureClip(*system, kMusicTable, id);
    system->PlayMusic(kMusicTable, id);
}

// The upper bound is excluded, so this picks 6, 7 or 8; the other random ranges below read the
// same way.
void AudioController::PlayOnceHit() { PlayEffect(kIngameTable, Random::Range(6, 9)); }
void AudioController::PlayOnceMonsterHit() { PlayEffect(kIngameTable, Random::Range(9, 11)); }
void AudioController::PlayMonAttackDamage() { PlayEffect(kIngameTable, Random::Range(3, 6)); }
// Picks 1 to 5, which fits the six sounds ParseTables demands of the shop table.
void AudioController::PlayNPCBuyAudio() { PlayEffect(kShopTable, Random::Range(1, 6)); }
void AudioController::PlayGoldSellAudio() { PlayEffect(kShopTable, Random::Range(2, 6)); }
void AudioController::PlaySFXBookPage() { PlayEffect(kInterfaceTable, 3); }
void AudioController::PlayOnceSFXAudioById(int a) { PlayEffect(kInterfaceTable, a); }
void AudioController::PlayOnceSFXShopAudioById(int a) { PlayEffect(kShopTable, a); }
void AudioController::PlayOnceSFXIngameAudioById(int a) { PlayEffect(kIngameTable, a); }
void AudioController::PlayButtonOn() { PlayEffect(kInterfaceTable, 0); }
void AudioController::PlayButtonOff() { PlayEffect(kInterfaceTable, 1); }
void AudioController::TestTING() { PlayButtonOn(); }

// Plays the given clip directly: no table is consulted and the last effect's table and number keep
// their values.
void AudioController::PlayOnceSFXAudio(AudioClip& au) {
    if (AudioSystem* system = AudioSystem::instance()) system->PlayEffect(au);
}

// [SECTION] Lifetime ------------------------------------------------------------------------------------------

void AudioController::ConnectSeams() {
    // The callbacks capture nothing and look up instance at each call. They can therefore outlive
    // this controller: once it is gone they do nothing, and a later controller is found without
    // connecting again.
    auto& run = RunSeams::Get();
    run.playIngameSfx = [](int id) {
        if (AudioController* a = instance.Get()) a->PlayOnceSFXIngameAudioById(id);
    };
    run.playShot = [] {
        if (AudioController* a = instance.Get()) a->PlayOnceHit();
    };
    run.playBgm = [](int track) {
        if (AudioController* a = instance.Get()) a->PlayBGM(track);
    };
    MonsterSeams::Get().playMonsterHit = [] {
        if (AudioController* a = instance.Get()) a->PlayOnceMonsterHit();
    };
    // A piece's upgrade sound: once a frame however many upgrade steps a fusion takes at once.
    Equipment::playSoundEffect = [](int id) {
        static int lastFrame = -1;
        static int lastId = -1;
        // Compares with the last played id only. Within one frame the requests 3, 3, 4, 3 play 3,
        // 4 and 3 again, because the 4 replaced the remembered id.
        if (Time::frameCount() == lastFrame && id == lastId) return;
        lastFrame = Time::frameCount();
        lastId = id;
        if (AudioController* a = instance.Get()) a->PlayOnceSFXAudioById(id);
    };
    // The button sound reaches only a game controller that exists at this moment, so that one has
    // to be constructed before this component wakes.
    if (GameController* game = GameController::instance) {
        game->playButtonOff = [] {
            if (AudioController* a = instance.Get()) a->PlayButtonOff();
        };
    }
}

AudioController* AudioController::Create() {
    // A live controller is returned as it is, so calling Create repeatedly makes no second object.
    if (AudioController* live = instance.Get()) return live;
    GameObject* go = GameObject::Create("[AudioController]");
    return go->AddComponent<AudioController>();
}

void AudioController::Awake() {
    // A second controller removes its own object and connects nothing, but makes the live one
    // start the lobby music again.
    if (AudioController* live = instance.Get(); live && live != this) {
        GameObject::Destroy(gameObject());
        live->PlayBGM(0);
        return;
    }
    instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    // Tables that were filled before Awake are kept; the file is read only when all four are
    // empty.
    if (SFX_AudioClip.empty() && SFX_IngameAudioClip.empty() && SFX_ShopAudioClip.empty() && BGM_AudioClip.empty())
        LoadTables();
    ConnectSeams();
    // After loading, because the queue is built from the tables, and before PlayBGM, because it
    // resets the job and position that EnsureClip looks at.
    QueueClips();
    PlayBGM(0);  // the lobby's music, made now: the first frame plays it
}

void AudioController::Update() {
    // The instance check keeps a duplicate that is waiting for its destruction from doing any
    // work.
    if (instance == this && !SynthesisDone()) Synthesise(sliceSeconds);
}

void AudioController::Start() {
    if (instance != this) return;
    ApplySavedVolumes();
}

namespace {
// Shared by the whole program and not held in the component, so the values outlast a controller
// and exist without an audio system.
std::map<std::string, float>& Mixer() {
    static std::map<std::string, float> values;
    return values;
}
}  // namespace

void AudioController::SetMixer(const std::string& name, float decibels) {
    // Remembered first, so MixerValue answers with the last value set even when no system is there
    // to receive it.
    Mixer()[name] = decibels;
    if (AudioSystem* system = AudioSystem::instance()) system->SetFloat(name, decibels);
}

namespace {
// Loudness at the slider's lowest audible step, counting 10 dB as a doubling. A bottom of -40 dB,
// for example, would give 2 to the power -4, or 0.0625 of full loudness.
const float kBottomLoudness = std::exp2(AudioController::kSliderBottom / 10.0f);
}

float AudioController::SliderDecibels(float position) {
    const float p = std::isnan(position) ? 1.0f : std::clamp(position, 0.0f, 1.0f);
    if (p <= 0.0f) return kSliderBottom;
    if (p >= 1.0f) return 0.0f;
    return std::max(kSliderBottom, 10.0f * std::log2(kBottomLoudness + (1.0f - kBottomLoudness) * p));
}

// The inverse of SliderDecibels: in the same example -9.1 dB leads back to about 0.5. Values
// outside the slider's range are clamped first, so a mute level below the bottom gives 0 and
// anything above 0 dB gives 1.
float AudioController::SliderPosition(float decibels) {
    if (std::isnan(decibels)) return 1.0f;
    const float db = std::clamp(decibels, kSliderBottom, 0.0f);
    return std::clamp((std::exp2(db / 10.0f) - kBottomLoudness) / (1.0f - kBottomLoudness), 0.0f, 1.0f);
}

// A name that was never set reads as 0 dB, unchanged level. Using find keeps the lookup from
// adding an entry.
float AudioController::MixerValue(const std::string& name) {
    auto it = Mixer().find(name);
    return it == Mixer().end() ? 0.0f : it->second;
}

// Switching a channel off sends kMute without touching the saved slider position, so switching it
// on again brings the old volume back.
void AudioController::ApplySavedVolumes() {
    SetMixer("SFX", SaveKeys::LoadSfxOn() ? SliderVolume(SaveKeys::LoadSFXSound()) : kMute);
    SetMixer("BGM", SaveKeys::LoadBgmOn() ? SliderVolume(SaveKeys::LoadBGMSound()) : kMute);
}

void AudioController::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the live controller.
    if (instance != this) return;
    instance.Reset();
}
