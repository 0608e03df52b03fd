// The cost of a run frame at the spawner's peak: about 540 s into dungeon 0, a full ring of ordinary monsters
// plus unite and press waves, the character shooting; and the same late-run frame with every ability rune
// held three times. Simulation only (no drawing), as headless runs play; then the same frame drawn.
// Also the wall time of a whole autopiloted run.

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "app/GameApp.h"
#include "equipment/DataManager.h"
#include "DrawCompare.h"
#include "run/DungeonList.h"
#include "run/monsters/AroundSpawner.h"
#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteBatch.h"
#include "platform/store/SaveStore.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/RuneManager.h"
#include "screens/GameScreens.h"
#include "screens/Loader.h"
#include "screens/ScreenIds.h"
#include "shell/GameController.h"
#include "run/StageController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "arrowstorm-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

constexpr double kFrame = 1.0 / 60.0;

// A run played to the spawner's peak (about 540 s into dungeon 0, the autopilot at the joystick), optionally
// with every ability rune held three times from the start; torn down with the object.
struct PeakRun {
    std::string dir = TempFolder();
    AppOptions options;
    Autopilot pilot{options};

    explicit PeakRun(bool everyAbility) {
        SaveStore::Get().Open(dir);
        Random::InitState(3);
        Loader::Boot();
        Loader::EquipKit(2, 10);  // strong enough to live to the peak
        ItemSelectManager::startingAbilityRunes.clear();
        if (everyAbility)
            for (int id = 1; id <= 24; ++id)
                for (int copy = 0; copy < 3; ++copy) ItemSelectManager::startingAbilityRunes.push_back(id);
        RegisterGameScreens();
        Loader::Game()->mapset.CopyMapset(DungeonList::Dungeon(0));
        SceneManager::LoadSceneNow(kScreenRun);
        // Play to the peak of the spawner's schedule.
        // The stage controller takes its place on the run's first frame.
        for (int frame = 0; frame < 60 * 700; ++frame) {
            StageController* stage = StageController::instance.Get();
            if (stage && (stage->timer >= 540.0f || stage->outcome.ended)) break;
            Input::BeginFrame();
            Engine::Frame(kFrame);
            pilot.AfterFrame(0.0);
        }
    }
    ~PeakRun() {
        ItemSelectManager::startingAbilityRunes.clear();
        Engine::Shutdown();
        Loader::Shutdown();
        DataManager::Clear();
        SaveStore::Get().Close();
        std::filesystem::remove_all(dir);
    }
};

// The peak frame, optionally with every ability rune held three times from the start (state.range(0) = 1):
// explosions at every hit, chains, black holes, flames, knives, strikes, orbiting blades all at once.
// Frames on the thread CPU clock.
void BM_RunFrameAtSpawnerPeak(benchmark::State& state) {
    PeakRun run(state.range(0) == 1);
    std::vector<double> ms;
    for (auto _ : state) {
        Input::BeginFrame();
        const double t0 = Clocks::ThreadCpuSeconds();
        Engine::Frame(kFrame);
        ms.push_back((Clocks::ThreadCpuSeconds() - t0) * 1000.0);
        run.pilot.AfterFrame(ms.back());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["max_ms"] = ms.back();
    }
    if (StageController::instance && StageController::instance->aroundSpawner)
        state.counters["monsters"] = StageController::instance->aroundSpawner->mobNum;
    if (StageController::instance) state.counters["run_s"] = StageController::instance->timer;
    if (state.range(0) == 1) {
        int held = 0;
        if (RuneManager* runes = RuneManager::instance.Get()) held = static_cast<int>(runes->ablityRunes.size());
        state.counters["abilities_held"] = held;
        state.counters["live_objects"] = SceneManager::GetActiveScene().ObjectCount();
    }
}
BENCHMARK(BM_RunFrameAtSpawnerPeak)->Arg(0)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrameAtSpawnerPeak)->Name("BM_RunFrameWithEveryAbilityAtThreeCopies")->Arg(1)->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

// A busy run frame drawn: the peak frame (every ability rune held three times with state.range(0) = 1) and
// the world drawn each frame by the software renderer, the game's drawing against raw SDL's batches of the
// same sprites (DrawCompare.h), both on the thread CPU clock, the sprites on atlas pages (second argument 1)
// or each from its own texture (0). The simulation between them is not timed.
void BM_DrawRunFrameAtSpawnerPeak(benchmark::State& state) {
    SpriteAtlas::SetEnabled(state.range(1) != 0);
    state.SetLabel(state.range(1) ? "atlas" : "own textures");
    PeakRun run(state.range(0) == 1);
    Renderer renderer;
    RendererOptions o;
    o.headless = true;
    o.offscreen = true;
    renderer.Open(o);
    SpriteBatch batch;
    DrawTally tally;
    for (auto _ : state) {
        Input::BeginFrame();
        Engine::Frame(kFrame);
        run.pilot.AfterFrame(0.0);
        if (Camera* cam = Camera::main()) tally.Add(TimeWorldDrawing(renderer.sdl(), *cam, batch));
    }
    tally.Report(state);
    state.counters["atlas_pages"] = SpriteAtlas::pageCount();
    renderer.Close();
    SpriteAtlas::SetEnabled(true);
}
BENCHMARK(BM_DrawRunFrameAtSpawnerPeak)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_WholeAutopilotRun(benchmark::State& state) {
    for (auto _ : state) {
        const std::string dir = TempFolder();
        AppOptions o;
        o.headless = true;
        o.autopilot = true;
        o.seed = 4;
        o.kitRank = 2;  // lives to the boss stage: a full ten minutes
        o.saveDir = dir;
        o.reportFile = dir + "/report.json";
        {
            GameApp app(o);
            benchmark::DoNotOptimize(app.Run());
        }
        std::filesystem::remove_all(dir);
    }
}
BENCHMARK(BM_WholeAutopilotRun)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
