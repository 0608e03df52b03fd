// Start-up cost of the synthesised sounds: every effect, and each music track.

#include "art/SoundSynth.h"

#include <benchmark/benchmark.h>

// One iteration synthesises the whole set of effects, so the time reported is their sum, not a
// cost per effect.
static void BM_SynthAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 0; n < SoundSynth::kEffectCount; ++n) benchmark::DoNotOptimize(SoundSynth::Effect(n));
}
BENCHMARK(BM_SynthAllEffects)->Unit(benchmark::kMillisecond);

static void BM_SynthMusicTrack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double seconds = 0.0;
    for (auto _ : state) {
        PcmBuffer pcm = SoundSynth::Music(n);
        seconds = pcm.seconds();
        benchmark::DoNotOptimize(pcm);
    }
    // Set after the loop, so it holds the last iteration's track length.
    state.counters["track_s"] = seconds;
}
// DenseRange includes both ends, hence the - 1; each track is timed separately.
BENCHMARK(BM_SynthMusicTrack)->DenseRange(0, SoundSynth::kMusicCount - 1)->Unit(benchmark::kMillisecond);
