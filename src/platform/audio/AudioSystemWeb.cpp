#include "audio/AudioSystem.h"

// The web build's sound: the same AudioSystem over SDL's own audio device (the browser's Web Audio), with a
// small mixer of its own in place of SDL2_mixer: a music voice that loops and a fixed number of effect
// voices (the oldest gives way), each reading a clip's 16-bit samples with a step for its sample rate.
// There is one thread: SDL calls the mixer from the browser's audio callback on it, so the voices need no
// lock. Browsers start sound only after a touch or a key: the page resumes SDL's audio context then
// (web/page.js); until that the device is open and silent.
#ifdef __EMSCRIPTEN__

#include "core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {
AudioSystem* g_instance = nullptr;
uint32_t g_openings = 0;

struct Voice {
    const AudioClip* clip = nullptr;  // null: free
    double position = 0;              // in the clip's frames
    uint64_t started = 0;             // order of starting, for the oldest to give way
    bool loop = false;
};

struct Mixer {
    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    int channels = 2;
    int musicVolume = AudioSystem::kMaxVolume;
    int effectVolume = AudioSystem::kMaxVolume;
    bool paused = false;
    uint64_t starts = 0;
    Voice music;
    std::vector<Voice> effects;
    std::vector<float> mix;
};
Mixer g_mixer;

// Adds one voice into the float mix; false when a non-looping voice has ended.
bool MixVoice(Voice& v, float gain, float* out, int frames, int outChannels, int outRate) {
    const PcmBuffer& pcm = v.clip->pcm();
    const int total = pcm.frames();
    if (total <= 0) return false;
    const double step = static_cast<double>(pcm.sampleRate) / outRate;
    const int16_t* s = pcm.samples.data();
    for (int i = 0; i < frames; ++i) {
        int at = static_cast<int>(v.position);
        if (at >= total) {
            if (!v.loop) return false;
            v.position -= total;
            at = static_cast<int>(v.position);
        }
        float left, right;
        if (pcm.channels == 2) {
            left = s[2 * at];
            right = s[2 * at + 1];
        } else {
            left = right = s[at];
        }
        if (outChannels == 2) {
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        } else {
            out[i] += 0.5f * (left + right) * gain;
        }
        v.position += step;
    }
    return true;
}

void SDLCALL Fill(void*, Uint8* stream, int bytes) {
    Mixer& m = g_mixer;
    const int frames = bytes / static_cast<int>(sizeof(int16_t)) / m.channels;
    m.mix.assign(static_cast<size_t>(frames * m.channels), 0.0f);
    if (!m.paused) {
        const float musicGain = static_cast<float>(m.musicVolume) / AudioSystem::kMaxVolume;
        const float effectGain = static_cast<float>(m.effectVolume) / AudioSystem::kMaxVolume;
        if (m.music.clip && !MixVoice(m.music, musicGain, m.mix.data(), frames, m.channels, m.rate)) m.music.clip = nullptr;
        for (Voice& v : m.effects)
            if (v.clip && !MixVoice(v, effectGain, m.mix.data(), frames, m.channels, m.rate)) v.clip = nullptr;
    }
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (size_t i = 0; i < m.mix.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(m.mix[i], -32768.0f, 32767.0f));
}
}  // namespace

void AudioWebForget(const AudioClip* clip) {
    if (g_mixer.music.clip == clip) g_mixer.music = Voice{};
    for (Voice& v : g_mixer.effects)
        if (v.clip == clip) v.clip = nullptr;
}

AudioSystem::AudioSystem(const Settings& settings) : settings_(settings) {
    assert(!g_instance && "only one AudioSystem may exist at a time");
    g_instance = this;
    if (settings_.silent) {
        LogInfo("Audio: sound is off for this run");
        toldSilent_ = true;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarn("Audio: no sound device ({}); the game goes on without sound", SDL_GetError());
        toldSilent_ = true;
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = settings_.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::clamp(settings_.bufferSamples, 256, 8192));
    want.callback = &Fill;
    g_mixer = Mixer{};
    g_mixer.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (g_mixer.device == 0 || have.format != AUDIO_S16SYS) {
        LogWarn("Audio: the sound device could not be opened ({}); the game goes on without sound", SDL_GetError());
        if (g_mixer.device != 0) SDL_CloseAudioDevice(g_mixer.device);
        g_mixer.device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        toldSilent_ = true;
        return;
    }
    g_mixer.rate = have.freq;
    g_mixer.channels = have.channels;
    g_mixer.effects.resize(static_cast<size_t>(std::max(1, settings_.effectChannels)));
    open_ = true;
    device_ = ++g_openings;
    ApplyVolumes();
    SDL_PauseAudioDevice(g_mixer.device, 0);
    LogInfo("Audio: {} Hz, {} channels out, {} effect voices (web)", have.freq, have.channels, g_mixer.effects.size());
}

AudioSystem::~AudioSystem() {
    if (open_) {
        SDL_CloseAudioDevice(g_mixer.device);
        g_mixer = Mixer{};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    tables_.clear();
    music_ = nullptr;
    g_instance = nullptr;
}

AudioSystem* AudioSystem::instance() { return g_instance; }

void AudioSystem::ApplyVolumes() {
    if (!open_) return;
    g_mixer.musicVolume = DecibelsToVolume(bgmDecibels_);
    g_mixer.effectVolume = DecibelsToVolume(sfxDecibels_);
}

void AudioSystem::SetClip(int table, int number, AudioClip clip) {
    assert(table >= 0 && number >= 0 && "clip tables and numbers start at 0");
    if (table < 0 || number < 0) return;
    if (static_cast<size_t>(table) >= tables_.size()) tables_.resize(static_cast<size_t>(table) + 1);
    auto& list = tables_[static_cast<size_t>(table)];
    if (static_cast<size_t>(number) >= list.size()) list.resize(static_cast<size_t>(number) + 1);
    auto& slot = list[static_cast<size_t>(number)];
    if (slot) {
        if (slot.get() == music_) StopMusic();
        for (Voice& v : g_mixer.effects)
            if (v.clip == slot.get()) v.clip = nullptr;
    }
    slot = std::make_unique<AudioClip>(std::move(clip));
}

void AudioSystem::Preload(int, int, bool) {}  // the mixer reads the clip's own samples: nothing to hand over

bool AudioSystem::Play(AudioClip& clip) {
    if (!open_) {
        NoteSilentOnce();
        return true;
    }
    if (clip.empty()) return true;
    Voice* slot = nullptr;
    for (Voice& v : g_mixer.effects)
        if (!v.clip) {
            slot = &v;
            break;
        }
    if (!slot)  // every voice busy: the oldest is cut so that the newest is heard
        slot = &*std::min_element(g_mixer.effects.begin(), g_mixer.effects.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    *slot = Voice{&clip, 0.0, ++g_mixer.starts, false};
    return true;
}

void AudioSystem::StopEffects() {
    for (Voice& v : g_mixer.effects) v.clip = nullptr;
}

bool AudioSystem::StartMusic(AudioClip& clip) {
    music_ = &clip;
    if (!open_) {
        NoteSilentOnce();
        return true;
    }
    g_mixer.music = clip.empty() ? Voice{} : Voice{&clip, 0.0, ++g_mixer.starts, true};
    return true;
}

void AudioSystem::StopMusic() {
    music_ = nullptr;
    g_mixer.music = Voice{};
}

bool AudioSystem::IsMusicPlaying() const {
    if (!open_) return music_ != nullptr;
    return g_mixer.music.clip != nullptr;
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    g_mixer.paused = paused;
}

#endif  // __EMSCRIPTEN__
