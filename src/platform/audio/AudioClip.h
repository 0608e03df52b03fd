#pragma once
// One sound: 16-bit PCM samples in memory, and the mixer's copy of them once the sound is played on an open
// audio device. Move-only; the mixer data is freed with the clip (also safe after the device has closed).
// The samples themselves never depend on a device, so clips can be made, measured and tested silently.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

// Interleaved signed 16-bit samples.
struct PcmBuffer {
    std::vector<int16_t> samples;
    int sampleRate = 44100;  // samples per second per channel
    int channels = 1;        // 1 mono, 2 stereo (interleaved left, right)

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
    // Largest absolute sample value (0 to 32768).
    int peak() const;
};

class AudioClip {
public:
    // An empty clip: plays nothing.
    AudioClip() = default;
    // Takes the buffer. A buffer with no samples, a non-positive rate or an odd channel count gives an empty
    // clip (logged).
    AudioClip(PcmBuffer pcm, std::string name);
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    bool empty() const { return pcm_.samples.empty(); }
    const std::string& name() const { return name_; }
    const PcmBuffer& pcm() const { return pcm_; }
    float length() const { return pcm_.seconds(); }

    // The samples as a WAV file image (RIFF, PCM 16-bit), for the mixer's loaders.
    std::vector<uint8_t> ToWav() const;

    // AudioSystem only: the mixer's data, made on first use while the device is open (it converts to the
    // device's format). Null for an empty clip or when the mixer refuses it (logged once). `device` names
    // the opening of the device: data made for an earlier one is made again.
    Mix_Chunk* Chunk(uint32_t device);
    _Mix_Music* Music(uint32_t device);
    // AudioSystem only: frees the mixer's data (before the device closes).
    void ReleaseDeviceData();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* m) const;
    };

    PcmBuffer pcm_;
    std::string name_;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
    // The mixer streams music from this image while it plays: it must outlive music_ (declared first, so it
    // is destroyed after).
    std::vector<uint8_t> musicImage_;
    std::unique_ptr<_Mix_Music, MusicDeleter> music_;
    uint32_t device_ = 0;  // the device opening the mixer's data was made for
    bool failed_ = false;  // the mixer refused it once: do not retry (and log) every play
};
