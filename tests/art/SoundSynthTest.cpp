// The game's synthesised sounds: every effect and track is audible, soft-edged, below full scale and the
// same on every call, made whole or a slice at a time.

#include "art/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

TEST(SoundSynthTest, EffectsAreShortAudibleSoftEdgedAndBelowFullScale) {
    std::set<std::string> names;
    for (int n = 0; n < SoundSynth::kEffectCount; ++n) {
        const PcmBuffer pcm = SoundSynth::Effect(n);
        const std::string name(SoundSynth::EffectName(n));
        names.insert(name);
        ASSERT_FALSE(pcm.samples.empty()) << name;
        EXPECT_EQ(pcm.sampleRate, SoundSynth::kSampleRate);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_GT(pcm.seconds(), 0.02f) << name;
        EXPECT_LT(pcm.seconds(), 2.5f) << name;
        EXPECT_LT(pcm.peak(), 32767 * 6 / 10) << name << " leaves headroom for several at once";
        EXPECT_GT(pcm.peak(), 32767 / 10) << name << " is audible";
        // Soft edges: starts from silence and fades out to it, so nothing clicks.
        EXPECT_LT(std::abs(pcm.samples.front()), 330) << name;
        EXPECT_LT(std::abs(pcm.samples.back()), 330) << name;
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(SoundSynth::kEffectCount)) << "every effect has its own name";
    EXPECT_GE(SoundSynth::kEffectCount, 16);
}

TEST(SoundSynthTest, MusicTracksAreLongLoopsBelowFullScale) {
    EXPECT_GE(SoundSynth::kMusicCount, 3);
    for (int n = 0; n < SoundSynth::kMusicCount; ++n) {
        const PcmBuffer pcm = SoundSynth::Music(n);
        const std::string name(SoundSynth::MusicName(n));
        ASSERT_FALSE(pcm.samples.empty()) << name;
        EXPECT_GT(pcm.seconds(), 8.0f) << name;
        EXPECT_LT(pcm.seconds(), 30.0f) << name;
        EXPECT_LT(pcm.peak(), 32767 / 2) << name;
        EXPECT_GT(pcm.peak(), 32767 / 5) << name;
        // A loop's seam: notes ringing past the end come back in at the start, so going from the last sample
        // to the first is no bigger a step than the steps just before it (a cut-off note would jump).
        const auto& v = pcm.samples;
        int steps = 0;
        for (size_t i = v.size() - 1000; i + 1 < v.size(); ++i) steps = std::max(steps, std::abs(v[i + 1] - v[i]));
        EXPECT_LE(std::abs(v.front() - v.back()), 2 * steps) << name;
    }
}

TEST(SoundSynthTest, EverySoundIsTheSameOnEveryCallAndUnknownNumbersAreEmpty) {
    for (int n : {0, 3, 21, 22, SoundSynth::kEffectCount - 1})
        EXPECT_EQ(SoundSynth::Effect(n).samples, SoundSynth::Effect(n).samples) << SoundSynth::EffectName(n);
    EXPECT_EQ(SoundSynth::Music(1).samples, SoundSynth::Music(1).samples);
    EXPECT_NE(SoundSynth::Effect(SynthEffect::ArrowShot).samples,
              SoundSynth::Effect(SynthEffect::ArrowShotHigh).samples);
    EXPECT_TRUE(SoundSynth::Effect(-1).samples.empty());
    EXPECT_TRUE(SoundSynth::Effect(SoundSynth::kEffectCount).samples.empty());
    EXPECT_TRUE(SoundSynth::Music(SoundSynth::kMusicCount).samples.empty());
    EXPECT_TRUE(SoundSynth::EffectName(99).empty());
    EXPECT_TRUE(SoundSynth::EffectClip(99).empty());
}

TEST(SoundSynthTest, SoundsMadeASliceAtATimeAreTheSameSamplesAsMadeWhole) {
    const auto sliced = [](Synth::Job job, int slice) {
        int slices = 0;
        while (!job.Run(slice)) ++slices;
        EXPECT_GT(slices, 0) << "a slice of " << slice << " finished the whole sound";
        return job.Take().samples;
    };
    // Noise, crackle, glides and filter sweeps (the explosion, the lightning), a plain effect, and a looping
    // track whose notes wrap round its seam.
    for (int n : {static_cast<int>(SynthEffect::Explosion), static_cast<int>(SynthEffect::Lightning),
                  static_cast<int>(SynthEffect::ButtonOn)})
        for (int slice : {1, 97, 4096})
            EXPECT_EQ(sliced(SoundSynth::EffectJob(n), slice), SoundSynth::Effect(n).samples)
                << SoundSynth::EffectName(n) << " in slices of " << slice;
    for (int slice : {333, 4096})
        EXPECT_EQ(sliced(SoundSynth::MusicJob(3), slice), SoundSynth::Music(3).samples) << "slices of " << slice;

    Synth::Job nothing = SoundSynth::EffectJob(-1);
    EXPECT_TRUE(nothing.Run(1));
    EXPECT_TRUE(nothing.Take().samples.empty());
}
