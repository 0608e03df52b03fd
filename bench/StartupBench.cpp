// Start-up to the lobby: the whole program start (SDL, data check, save store, long-lived objects, the
// lobby built and its first frame) as a player starting the game meets it, headless. Once on a new save
// folder (the newbie kit is handed out) and once on a save folder that was played before. The goal is well
// under a second.

#include "app/GameApp.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string FreshFolder() {
    const char* base = std::getenv("ARROWSTORM_BENCH_DIR");
    std::string pattern =
        (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "arrowstorm-start-XXXXXX")
            .string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

int StartOnce(const std::string& folder) {
    AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.saveDir = folder;
    options.logLevel = "error";
    GameApp app(options);
    return app.Run();
}

void BM_StartToLobby(benchmark::State& state) {
    const bool played = state.range(0) == 1;
    std::string kept;
    if (played) {
        kept = FreshFolder();
        StartOnce(kept);
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = played ? kept : FreshFolder();
        state.ResumeTiming();
        if (StartOnce(folder) != 0) state.SkipWithError("the game did not start");
        state.PauseTiming();
        if (!played) std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    if (played) std::filesystem::remove_all(kept);
    state.SetLabel(played ? "played save" : "new save");
}
BENCHMARK(BM_StartToLobby)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
