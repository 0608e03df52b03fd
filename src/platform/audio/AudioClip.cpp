/*
 * Keeps a sound as 16-bit samples and turns it into mixer objects on demand. Chunk and Music wrap
 * the samples as a WAV image through ToWav, let the mixer load it and cache the result for the
 * device number they were given. A new device number drops that cache and allows a fresh try. The
 * web build keeps the samples and ToWav but hands out no mixer objects.
 */
#include "audio/AudioClip.h"

#include "core/Log.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_mixer.h>  // the web build mixes the samples itself (AudioSystemWeb.cpp)
#endif

#include <cstdlib>

int PcmBuffer::peak() const {
    int p = 0;
    // Widened to int first, because the magnitude of -32768 is 32768, which int16_t cannot hold.
    // No samples give 0.
    for (int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

AudioClip::AudioClip(PcmBuffer pcm, std::string name) : name_(std::move(name)) {
    // The channel count is checked before it is used as a divisor. Five samples in two channels
    // are refused, as the last frame would be incomplete. A refused clip stays empty, and the
    // loaders return null for it.
    if (pcm.samples.empty() || pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2) ||
        pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0) {
        LogWarn("AudioClip \"{}\": unusable samples ({} samples, {} Hz, {} channels); it stays silent", name_,
                pcm.samples.size(), pcm.sampleRate, pcm.channels);
        return;
    }
    pcm_ = std::move(pcm);
}

AudioClip::AudioClip(AudioClip&& other) noexcept = default;

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    // Assigning a clip to itself must do nothing, as the release below would throw away its own
    // mixer data.
    if (this != &other) {
        // Our music may be streaming from our image: stop using both before either is replaced.
        ReleaseDeviceData();
        pcm_ = std::move(other.pcm_);
        name_ = std::move(other.name_);
        chunk_ = std::move(other.chunk_);
        music_.reset();
        musicImage_ = std::move(other.musicImage_);  // the heap block moves, so other's music keeps its data
        music_ = std::move(other.music_);
        // Device number and failure flag travel with the handles, so the moved chunk is still
        // recognised as belonging to its device.
        device_ = other.device_;
        failed_ = other.failed_;
    }
    return *this;
}

AudioClip::~AudioClip() { ReleaseDeviceData(); }

// Builds a complete WAV file in memory: a 44-byte header, then the samples. One second of mono at
// 44100 Hz has 88200 data bytes and gives 88244 in all.
std::vector<uint8_t> AudioClip::ToWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm_.samples.size() * sizeof(int16_t));
    const uint32_t channels = static_cast<uint32_t>(pcm_.channels);
    const uint32_t rate = static_cast<uint32_t>(pcm_.sampleRate);
    std::vector<uint8_t> wav(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    // WAV is little-endian whatever the machine: everything is written byte by byte.
    auto bytes = [&](uint32_t v, int count) {
        // Lowest byte first: 44100 is 0xAC44 and is written as 44 AC 00 00.
        for (int i = 0; i < count; ++i) wav[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The array type takes four letters plus the terminator, so a tag of another length does not
    // compile.
    auto tag = [&](const char (&s)[5]) {
        for (int i = 0; i < 4; ++i) wav[at++] = static_cast<uint8_t>(s[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus the
    // data.
    bytes(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    bytes(16, 4);
    bytes(1, 2);  // PCM
    bytes(channels, 2);
    bytes(rate, 4);
    // Bytes per second, at two bytes a sample: 44100 Hz stereo gives 176400.
    bytes(rate * channels * 2, 4);
    bytes(channels * 2, 2);
    bytes(16, 2);
    tag("data");
    bytes(dataBytes, 4);
    for (int16_t s : pcm_.samples) bytes(static_cast<uint16_t>(s), 2);
    return wav;
}

#ifdef __EMSCRIPTEN__
Mix_Chunk* AudioClip::Chunk(uint32_t) { return nullptr; }
_Mix_Music* AudioClip::Music(uint32_t) { return nullptr; }
// AudioSystemWeb.cpp: a clip that goes (or is replaced) stops wherever it plays, as the desktop's mixer does.
void AudioWebForget(const AudioClip* clip);
void AudioClip::ReleaseDeviceData() { AudioWebForget(this); }
void AudioClip::ChunkDeleter::operator()(Mix_Chunk*) const {}
void AudioClip::MusicDeleter::operator()(_Mix_Music*) const {}
#else
Mix_Chunk* AudioClip::Chunk(uint32_t device) {
    if (device != device_) {
        ReleaseDeviceData();
        device_ = device;
        failed_ = false;
    }
    // failed_ stops a clip that cannot load from being converted and logged again on each request.
    // Chunk and Music share the flag.
    if (chunk_ || empty() || failed_) return chunk_.get();
    const std::vector<uint8_t> wav = ToWav();  // the loader converts it into a chunk of its own
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes the mixer close `rw`, even when loading fails.
    chunk_.reset(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk_) {
        failed_ = true;
        LogWarn("AudioClip \"{}\": the mixer could not load it ({}); it stays silent", name_, Mix_GetError());
    }
    return chunk_.get();
}

_Mix_Music* AudioClip::Music(uint32_t device) {
    if (device != device_) {
        ReleaseDeviceData();
        device_ = device;
        failed_ = false;
    }
    if (music_ || empty() || failed_) return music_.get();
    // Kept in a member, unlike the local copy in Chunk, because music is streamed from this memory
    // while it plays.
    musicImage_ = ToWav();
    SDL_RWops* rw = SDL_RWFromConstMem(musicImage_.data(), static_cast<int>(musicImage_.size()));
    music_.reset(rw ? Mix_LoadMUSType_RW(rw, MUS_WAV, 1) : nullptr);
    if (!music_) {
        failed_ = true;
        musicImage_.clear();
        musicImage_.shrink_to_fit();
        LogWarn("AudioClip \"{}\": the mixer could not load it as music ({}); it stays silent", name_,
                Mix_GetError());
    }
    return music_.get();
}

// The music goes before its image, since it may still be reading from it. Shrinking after the
// clear gives the memory back.
void AudioClip::ReleaseDeviceData() {
    chunk_.reset();
    music_.reset();
    musicImage_.clear();
    musicImage_.shrink_to_fit();
}

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

void AudioClip::MusicDeleter::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }
#endif
