// Start-up cost of the synthesised sounds: every effect, each music track, and the slices a track is made in.

#include "art/SoundSynth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// The slices the sound player makes a frame: the cost of one Run of 4096 samples' work over a whole track
// (the lobby's, the longest), on the wall clock; the player looks at the thread's CPU clock after each, so
// this is how far past its budget a frame's synthesis can go.
static void BM_SynthSliceOfATrack(benchmark::State& state) {
    double worst = 0.0, total = 0.0;
    int slices = 0;
    for (auto _ : state) {
        Synth::Job job = SoundSynth::MusicJob(0);
        for (bool done = false; !done;) {
            const auto t0 = std::chrono::steady_clock::now();
            done = job.Run(4096);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, us);
            total += us;
            ++slices;
        }
        benchmark::DoNotOptimize(job.Take());
    }
    state.counters["slice_mean_us"] = slices ? total / slices : 0.0;
    state.counters["slice_max_us"] = worst;
    state.counters["slices_per_track"] = slices / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynthSliceOfATrack)->Unit(benchmark::kMillisecond);
