// Cost of a frame with a crowd of monsters walking at the player (their movement step, the physics step that
// carries it out, and the removal checks), headless. The surround spawner keeps at most 461 ordinary monsters
// alive; a press wave adds 100 and a unite burst up to 150, so 1000 is beyond the worst the game makes.
// Goal: the 1000-monster frame well under 16 ms on a desktop, leaving room for arrows, skills and drawing.

#include "run/monsters/BasicMovement.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "run/player/PlayerController.h"
#include "run/StageController.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_MonsterCrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Shutdown();
    ObjectPool::Clear();
    Random::InitState(7);
    GameObject* p = GameObject::Create("Player");
    p->tag = "Player";
    auto* player = p->AddComponent<PlayerController>();
    player->attacking = false;
    player->superArmor = true;
    auto* stage = GameObject::Create("Stage")->AddComponent<StageController>();
    stage->SetEnabled(false);
    StageController::instance = stage;

    MonsterTemplates::RegisterPool();
    const auto kinds = MonsterTemplates::MonstersOf(0);
    for (int i = 0; i < count; ++i) {
        // A filled disc around the player, inside the removal box, so nobody leaves during the run.
        const float a = 2.399963f * static_cast<float>(i);  // golden angle: evenly spread
        const float r = 3.0f + 9.0f * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
        Monster* m = MonsterTemplates::Spawn(kinds[static_cast<size_t>(i % 5)], {r * std::cos(a), r * std::sin(a)});
        m->SetDifficult(1000);
        m->SetMovement(std::make_shared<BasicMovement>());
        m->movement->speed = 0.2f;  // slow: the crowd stays a crowd for the whole run
    }
    Engine::Frame(kFrame);  // first frames: starts, bodies built
    for (auto _ : state) Engine::Frame(kFrame);
    state.counters["monsters"] = count;
    Engine::Shutdown();
    ObjectPool::Clear();
}
BENCHMARK(BM_MonsterCrowdFrame)->Arg(100)->Arg(461)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
