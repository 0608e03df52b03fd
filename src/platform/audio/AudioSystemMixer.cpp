#include "audio/AudioSystem.h"

// The desktop's sound device, through SDL2_mixer; the web build has its own (AudioSystemWeb.cpp). What
// both share (the parameters, the clip tables' look-ups, the decibel arithmetic) is in AudioSystem.cpp.
#ifndef __EMSCRIPTEN__

#include "core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <cassert>
#include <cmath>

static_assert(AudioSystem::kMaxVolume == MIX_MAX_VOLUME, "the volume steps are the mixer's");

namespace {
AudioSystem* g_instance = nullptr;
uint32_t g_openings = 0;  // every opening of the device gets its own number (see AudioClip::Chunk)
constexpr int kEffectsGroup = 1;
}  // namespace

namespace {
#if defined(__linux__) && !defined(__ANDROID__)
void QuietAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// With no sound card, the ALSA library that SDL loads prints a screen of configuration errors while SDL
// tries it. The failure itself is reported once, by us; its library is told to keep quiet. It stays loaded
// (SDL loads the same one) so the handler stays in place.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;  // no ALSA on this machine: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&QuietAlsaMessage);
}
#else
void QuietAlsa() {}
#endif
}  // namespace

AudioSystem::AudioSystem(const Settings& settings) : settings_(settings) {
    assert(!g_instance && "only one AudioSystem may exist at a time");
    g_instance = this;
    if (settings_.silent) {
        LogInfo("Audio: sound is off for this run");
        toldSilent_ = true;
        return;
    }
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarn("Audio: no sound device ({}); the game goes on without sound", SDL_GetError());
        toldSilent_ = true;
        return;
    }
    if (Mix_OpenAudio(settings_.frequency, AUDIO_S16SYS, 2, settings_.bufferSamples) != 0) {
        LogWarn("Audio: the sound device could not be opened ({}); the game goes on without sound",
                Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        toldSilent_ = true;
        return;
    }
    open_ = true;
    device_ = ++g_openings;
    const int channels = std::max(1, settings_.effectChannels);
    Mix_AllocateChannels(channels);
    Mix_GroupChannels(0, channels - 1, kEffectsGroup);
    ApplyVolumes();
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &outChannels);
    LogInfo("Audio: {} Hz, {} channels out, {} effect channels", rate, outChannels, channels);
}

AudioSystem::~AudioSystem() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    // The mixer's copies go before the device does.
    tables_.clear();
    music_ = nullptr;
    if (open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_instance = nullptr;
}

AudioSystem* AudioSystem::instance() { return g_instance; }

// --- Mixer volumes ---

void AudioSystem::ApplyVolumes() {
    if (!open_) return;
    Mix_VolumeMusic(DecibelsToVolume(bgmDecibels_));
    Mix_Volume(-1, DecibelsToVolume(sfxDecibels_));
}

// --- Clip tables ---

void AudioSystem::SetClip(int table, int number, AudioClip clip) {
    assert(table >= 0 && number >= 0 && "clip tables and numbers start at 0");
    if (table < 0 || number < 0) return;
    if (static_cast<size_t>(table) >= tables_.size()) tables_.resize(static_cast<size_t>(table) + 1);
    auto& list = tables_[static_cast<size_t>(table)];
    if (static_cast<size_t>(number) >= list.size()) list.resize(static_cast<size_t>(number) + 1);
    auto& slot = list[static_cast<size_t>(number)];
    if (slot && slot.get() == music_) {
        StopMusic();  // the track being replaced is the one playing
    }
    slot = std::make_unique<AudioClip>(std::move(clip));
}

void AudioSystem::Preload(int table, int number, bool asMusic) {
    if (!open_) return;
    if (AudioClip* clip = Clip(table, number)) {
        if (asMusic)
            clip->Music(device_);
        else
            clip->Chunk(device_);
    }
}

// --- Effects and music ---

bool AudioSystem::Play(AudioClip& clip) {
    if (!open_) {
        NoteSilentOnce();
        return true;
    }
    Mix_Chunk* chunk = clip.Chunk(device_);
    if (!chunk) return true;  // an empty or refused clip: logged by the clip
    int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0) {
        // Every channel busy: the oldest effect is cut so that the newest, the one the player just caused,
        // is heard.
        channel = Mix_GroupOldest(kEffectsGroup);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0 || Mix_PlayChannel(channel, chunk, 0) < 0) return true;
    if (paused_) Mix_Pause(channel);
    return true;
}

void AudioSystem::StopEffects() {
    if (open_) Mix_HaltChannel(-1);
}

bool AudioSystem::StartMusic(AudioClip& clip) {
    music_ = &clip;
    if (!open_) {
        NoteSilentOnce();
        return true;
    }
    Mix_HaltMusic();
    Mix_Music* music = clip.Music(device_);
    if (!music) return true;
    if (Mix_PlayMusic(music, -1) != 0) {
        LogWarn("Audio: music \"{}\" could not start ({})", clip.name(), Mix_GetError());
        return true;
    }
    // Mix_PlayMusic does not keep the volume of the track before; the parameter does.
    Mix_VolumeMusic(DecibelsToVolume(bgmDecibels_));
    if (paused_) Mix_PauseMusic();
    return true;
}

void AudioSystem::StopMusic() {
    music_ = nullptr;
    if (open_) Mix_HaltMusic();
}

bool AudioSystem::IsMusicPlaying() const {
    if (!open_) return music_ != nullptr;
    return Mix_PlayingMusic() != 0;
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

#endif  // !__EMSCRIPTEN__
