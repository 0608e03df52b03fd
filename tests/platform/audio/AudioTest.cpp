// The sound layer: decibel arithmetic, the silent fallback, playing through a real (dummy-driver) mixer.

#include "art/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

namespace {
// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class ScopedAudioDriver {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. Create this object before the AudioSystem, so that the driver is chosen when the
    // system opens.
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty means the variable was not set at all, which is put back by unsetting it. That differs
    // from a variable set to an empty string.
    std::optional<std::string> old_;
};

// Samples alternate in sign, so Tone(4) holds -1000, 1000, -1000, 1000. The rate and channel count
// stay at the defaults of PcmBuffer.
PcmBuffer Tone(int frames, int16_t value = 1000) {
    PcmBuffer pcm;
    pcm.samples.assign(static_cast<size_t>(frames), value);
    for (int i = 0; i < frames; i += 2) pcm.samples[static_cast<size_t>(i)] = static_cast<int16_t>(-value);
    return pcm;
}
}  // namespace

TEST(AudioMathTest, DecibelsMapToMixerVolumes) {
    struct Case {
        float db;
        int volume;
    };
    // The volume is 128 x 10^(dB/20), rounded: -20 dB gives 12.8, so 13, and -2 dB gives 101.7, so
    // 102. Gains above 0 dB stop at 128. At -79.9 dB the product is about 0.01, yet 1 is expected:
    // only the bottom of the range, -80 dB, is silent.
    const Case cases[] = {
        {0.0f, 128},   {-6.0f, 64},   {-20.0f, 13},  {-40.0f, 1},   {-39.0f, 1},   {-80.0f, 0},
        {-100.0f, 0},  {6.0f, 128},   {-2.0f, 102},  {-79.9f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(AudioSystem::DecibelsToVolume(c.db), c.volume) << c.db << " dB";
    EXPECT_NEAR(AudioSystem::DecibelsToGain(-6.0f), 0.501f, 1e-3f);
    EXPECT_NEAR(AudioSystem::DecibelsToGain(-20.0f), 0.1f, 1e-5f);
    EXPECT_EQ(AudioSystem::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_EQ(AudioSystem::VolumeToDecibels(128), 0.0f);
    // Half volume is 20 x log10(0.5) = -6.02 dB, so a level of -6 dB does not come back exactly
    // after a trip through the whole-number volume.
    EXPECT_NEAR(AudioSystem::VolumeToDecibels(64), -6.02f, 0.01f);
    EXPECT_EQ(AudioSystem::VolumeToDecibels(0), -80.0f);
}

TEST(AudioSystemTest, WithoutADeviceEverythingStillAnswersAndNothingIsHeard) {
    ScopedAudioDriver noSuchDriver("no-such-driver");
    AudioSystem audio;
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(AudioSystem::instance(), &audio);

    EXPECT_TRUE(audio.SetFloat("SFX", -12.5f));
    EXPECT_TRUE(audio.SetFloat("BGM", -200.0f));
    float db = 0.0f;
    ASSERT_TRUE(audio.GetFloat("SFX", db));
    EXPECT_EQ(db, -12.5f);
    ASSERT_TRUE(audio.GetFloat("BGM", db));
    EXPECT_EQ(db, -80.0f) << "kept within the mixer's range";
    // A name the mixer does not know is refused by both the setter and the getter.
    EXPECT_FALSE(audio.SetFloat("Master", 0.0f));
    EXPECT_FALSE(audio.GetFloat("Master", db));

    // Setting index 3 in an empty group makes the count 4, because the count covers the holes at 0
    // to 2 as well.
    audio.SetClip(1, 3, AudioClip(Tone(400), "blip"));
    EXPECT_EQ(audio.ClipCount(1), 4);
    EXPECT_EQ(audio.ClipCount(0), 0);
    // The result tells whether there is a clip to play, not whether it was heard: with no device
    // open it is still true.
    EXPECT_TRUE(audio.PlayEffect(1, 3));
    EXPECT_FALSE(audio.PlayEffect(1, 2)) << "a hole in the table";
    EXPECT_FALSE(audio.PlayEffect(7, 0));
    EXPECT_TRUE(audio.PlayMusic(1, 3));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetPaused(true);
    EXPECT_TRUE(audio.paused());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// Everything written to the process's standard error (file descriptor 2, where C libraries print) while
// alive.
class StderrCapture {
public:
    // The redirection is made on the descriptor itself, so it also catches C libraries that bypass
    // the C++ streams. Flushing first sends text that was already waiting to the real standard
    // error and keeps it out of the capture.
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    // Call it exactly once, since it closes both the file and the saved descriptor. The flush must
    // come before descriptor 2 is put back, or text still buffered would miss the file.
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::string out;
        // Writing left the file position at the end, so without the rewind nothing would be read.
        std::rewind(file_);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) out.append(buf, n);
        std::fclose(file_);
        return out;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// No sound device: the sound library used to print a screen of "ALSA lib ..." lines. One clear line says
// the game plays without sound, and nothing else is printed.
TEST(AudioSystemTest, NoSoundDeviceGivesOneClearLine) {
    ScopedAudioDriver alsa("alsa");
    StderrCapture capture;
    bool open = false;
    {
        // The system lives in a block of its own so that whatever its destructor prints is
        // captured too.
        AudioSystem audio;
        open = audio.IsOpen();
    }
    const std::string err = capture.Finish();
    // The skip leaves the test at once, so it comes after Finish() has given standard error back.
    if (open) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_NE(err.find("without sound"), std::string::npos) << err;
    int lines = 0;
    for (char c : err) lines += c == '\n';
    EXPECT_EQ(lines, 1) << err;
}

TEST(AudioSystemTest, SilentSettingOpensNoDeviceAndOnlyOneSystemAtATime) {
    {
        AudioSystem audio(AudioSystem::Settings{.silent = true});
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_EQ(AudioSystem::instance(), &audio);
    }
    // The destructor clears the instance, so no pointer to a dead system is left behind for later
    // callers.
    EXPECT_EQ(AudioSystem::instance(), nullptr);
}

TEST(AudioSystemTest, PlaysSynthesisedClipsThroughTheMixer) {
    // The dummy driver accepts sound without any hardware, so the real mixer path runs on a
    // machine that has no sound card.
    ScopedAudioDriver dummy("dummy");
    AudioSystem audio;
    if (!audio.IsOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    for (int n = 0; n < SoundSynth::kEffectCount; ++n) audio.SetClip(0, n, SoundSynth::EffectClip(n));
    audio.SetClip(3, 0, SoundSynth::MusicClip(0));
    audio.SetClip(3, 1, SoundSynth::MusicClip(3));

    // More effects than channels: the oldest give way, nothing fails.
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < SoundSynth::kEffectCount; ++n) EXPECT_TRUE(audio.PlayEffect(0, n));
    // This one is an ASSERT because the next line dereferences the clip.
    ASSERT_NE(audio.Clip(0, 0), nullptr);
    EXPECT_NE(audio.Clip(0, 0)->Chunk(1), nullptr) << "the WAV image must load as a chunk";

    EXPECT_TRUE(audio.PlayMusic(3, 0));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.PlayMusic(3, 1));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.SetFloat("BGM", -80.0f));
    audio.SetPaused(true);
    audio.SetPaused(false);
    // Replacing the track that plays stops it first rather than pulling its data from under the mixer.
    audio.SetClip(3, 1, SoundSynth::MusicClip(1));
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.PlayMusic(3, 1));
    audio.StopMusic();
    audio.StopEffects();
}

TEST(AudioClipTest, WavImageReadsBackAsTheSameSamples) {
    PcmBuffer pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 2;
    // The samples include both ends of the 16-bit range and both signs, where a wrong width or
    // sign conversion would show. Eight samples are four stereo frames.
    pcm.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    AudioClip clip(pcm, "stereo");
    const std::vector<uint8_t> wav = clip.ToWav();

    // SDL's own WAV reader, not ours, checks the image.
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream itself, even on failure. The sample buffer
    // is SDL's own and goes back through SDL_FreeWAV.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &data, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(format.freq, 22050);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    // SDL gives the length in bytes: 8 samples of 2 bytes are 16.
    ASSERT_EQ(length, pcm.samples.size() * 2);
    const auto* samples = reinterpret_cast<const int16_t*>(data);
    for (size_t i = 0; i < pcm.samples.size(); ++i) EXPECT_EQ(samples[i], pcm.samples[i]) << i;
    SDL_FreeWAV(data);
}

TEST(AudioClipTest, UnusableBuffersGiveEmptyClips) {
    PcmBuffer odd = Tone(5);
    odd.channels = 2;  // five samples cannot be stereo frames
    PcmBuffer noRate = Tone(10);
    noRate.sampleRate = 0;
    EXPECT_TRUE(AudioClip(PcmBuffer{}, "none").empty());
    EXPECT_TRUE(AudioClip(odd, "odd").empty());
    EXPECT_TRUE(AudioClip(noRate, "no rate").empty());
    // Moving must carry both the samples and the name, so the target is checked for each.
    AudioClip moved(Tone(10), "ten");
    AudioClip target = std::move(moved);
    EXPECT_EQ(target.pcm().frames(), 10);
    EXPECT_EQ(target.name(), "ten");
}
