// Start-up to the lobby: the whole program start (SDL, data check, save store, long-lived objects, the
// lobby built and its first frame) as a player starting the game meets it, headless. Once on a new save
// folder (the newbie kit is handed out) and once on a save folder that was played before. Goals: the lobby's
// first frame after at most 0.3 s of CPU on a new save and 0.15 s on a played one.
//
// Both clocks: the benchmark's own time is the whole start and quit (the quit's checkpoint included) on the
// wall clock; the counters give the start to the end of the first frame on the wall clock
// (first_frame_wall_ms) and on the process's CPU clock, every thread counted (first_frame_cpu_ms), and the
// whole start and quit on the process's CPU clock (process_cpu_ms); medians of the iterations.

#include "app/GameApp.h"
#include "platform/core/Clocks.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
std::string FreshFolder() {
    const char* base = std::getenv("ARROWSTORM_BENCH_DIR");
    std::string pattern =
        (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "arrowstorm-start-XXXXXX")
            .string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

struct Start {
    int code = 0;
    GameApp::StartUp firstFrame;
};

Start StartOnce(const std::string& folder) {
    AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.saveDir = folder;
    options.logLevel = "error";
    GameApp app(options);
    Start s;
    s.code = app.Run();
    if (auto first = app.startUp()) s.firstFrame = *first;
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartToLobby(benchmark::State& state) {
    const bool played = state.range(0) == 1;
    std::string kept;
    if (played) {
        kept = FreshFolder();
        StartOnce(kept);
    }
    std::vector<double> wall, cpu, whole;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = played ? kept : FreshFolder();
        state.ResumeTiming();
        const double cpu0 = Clocks::ProcessCpuSeconds();
        const Start s = StartOnce(folder);
        const double cpu1 = Clocks::ProcessCpuSeconds();
        if (s.code != 0) state.SkipWithError("the game did not start");
        state.PauseTiming();
        wall.push_back(s.firstFrame.wallMs);
        cpu.push_back(s.firstFrame.cpuMs);
        whole.push_back((cpu1 - cpu0) * 1000.0);
        if (!played) std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    if (played) std::filesystem::remove_all(kept);
    state.counters["first_frame_wall_ms"] = Median(wall);
    state.counters["first_frame_cpu_ms"] = Median(cpu);
    state.counters["process_cpu_ms"] = Median(whole);
    state.SetLabel(played ? "played save" : "new save");
}
BENCHMARK(BM_StartToLobby)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
