// The cost of a boss fight at its fullest: a late-run crowd (played to 540 s, the spawner's peak) with a
// scripted boss dropped into it in phase 3 (its pauses halved), running its own attack chain and, on top,
// firing the most projectile-heavy bullet pattern (the cross, 20 shots a volley) every half second, so the
// air stays full. Argument: the dungeon (1 the magician: rings, a four-armed spiral and crosses of braking
// shots; 2 the missile boss: a 60-a-second fan, barrages, bombs and a pattern). Simulation only, as
// headless runs play.

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "run/DungeonList.h"
#include "run/bosses/Arrow.h"
#include "run/bosses/BossMonster.h"
#include "run/bosses/BossTemplates.h"
#include "run/bosses/patterns/ArrowPatternManager.h"
#include "run/bosses/patterns/IShootBasic.h"
#include "run/bosses/patterns/PatternEnum.h"
#include "equipment/DataManager.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/MonsterSpawner.h"
#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/SaveStore.h"
#include "run/player/PlayerController.h"
#include "screens/GameScreens.h"
#include "screens/Loader.h"
#include "screens/ScreenIds.h"
#include "shell/GameController.h"
#include "run/StageController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "arrowstorm-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

constexpr double kFrame = 1.0 / 60.0;

void BM_BossFightAtItsFullest(benchmark::State& state) {
    const int dungeon = static_cast<int>(state.range(0));
    const std::string dir = TempFolder();
    SaveStore::Get().Open(dir);
    Random::InitState(5);
    Loader::Boot();
    Loader::EquipKit(4, 10);
    PlayerController::godMode = true;
    RegisterGameScreens();
    Loader::Game()->mapset.CopyMapset(DungeonList::Dungeon(dungeon));
    SceneManager::LoadSceneNow(kScreenRun);
    AppOptions options;
    Autopilot pilot(options);
    for (int frame = 0; frame < 60 * 700; ++frame) {
        StageController* stage = StageController::instance.Get();
        if (stage && stage->timer >= 540.0f) break;
        Input::BeginFrame();
        Engine::Frame(kFrame);
        pilot.AfterFrame(0.0);
    }
    // The boss among the crowd, in its last phase.
    const Vector2 p = PlayerController::Position();
    GameObject* o = GameObject::Instantiate(
        MonsterSpawner::AsRealBoss(BossTemplates::BossSpawner(Loader::Game()->mapset)), p + Vector2(0, 6));
    Ref<BossMonster> boss(dynamic_cast<BossMonster*>(o->GetComponent<MonsterSpawner>()->bossMonster.Get()));
    if (boss) {
        boss->arenaCenter = p;
        boss->SetHealth(1e9f);
        boss->currentPhase = 3;
        boss->patternCool = boss->defaulpatternCool / 2;
    }
    int frame = 0;
    auto cross = [&boss, &frame] {
        if (boss && ++frame % 30 == 0) {
            auto pattern = ArrowPatternManager::GetPattern(static_cast<int>(PatternEnum::CrossPattern));
            pattern->SetMonster(boss.Get());
            pattern->Shoot();
        }
    };
    // Let its attacks fill the air before measuring.
    for (int f = 0; f < 60 * 8; ++f) {
        Input::BeginFrame();
        cross();
        Engine::Frame(kFrame);
        pilot.AfterFrame(0.0);
    }
    std::vector<double> ms;
    size_t peakShots = 0;
    for (auto _ : state) {
        Input::BeginFrame();
        cross();
        const double t0 = Clocks::ThreadCpuSeconds();
        Engine::Frame(kFrame);
        ms.push_back((Clocks::ThreadCpuSeconds() - t0) * 1000.0);
        pilot.AfterFrame(ms.back());
        if (ms.size() % 30 == 0) peakShots = std::max(peakShots, Arrow::InCircle(p, 1000.0f).size());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["max_ms"] = ms.back();
    }
    state.counters["peak_shots"] = static_cast<double>(peakShots);
    if (StageController::instance && StageController::instance->aroundSpawner)
        state.counters["monsters"] = StageController::instance->aroundSpawner->mobNum;
    PlayerController::godMode = false;
    Engine::Shutdown();
    Loader::Shutdown();
    DataManager::Clear();
    SaveStore::Get().Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BossFightAtItsFullest)->Arg(1)->Arg(2)->Iterations(1800)->Unit(benchmark::kMillisecond);
}  // namespace
