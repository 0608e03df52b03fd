// Cost of one physics step at peak load: a crowd of monsters pressing on the player while 300 arrows fly out
// through it, and of one area query in that crowd. The arrows pierce (they fly on after each hit), the worst
// case for contact events. The step figure is PhysicsWorld::FixedStep alone (sync, Box2D, write-back, the
// continuous sensors' tests, contact delivery); the movement commands before it are game code.

#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// The game's figures (data/run.json, data/monsters.json): arrows of radius 0.25 at 16 units/s; monsters of
// radius 0.34 to 0.45 (the common kinds) walking at about 2 units/s.
constexpr float kShotRange = 24.0f;
constexpr float kMonsterSpeed = 2.0f;
constexpr int kWarmUpSteps = 250;   // 5 s: the crowd has closed in around the player

class HitCounter : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
    int hits = 0;
};

struct Crowd {
    Rigidbody2D* player = nullptr;
    std::vector<Rigidbody2D*> monsters;
    std::vector<GameObject*> shots;
    float shotSpeed, shotRadius;

    // `fast`: arrows of radius 0.1 at 40 units/s, 0.8 units a step, so that every arrow is swept.
    // `arrowsMeet`: the layer table left as it starts, where arrows also test each other.
    Crowd(int monsterCount, int shotCount, bool fast, bool arrowsMeet = false)
        : shotSpeed(fast ? 40.0f : 16.0f), shotRadius(fast ? 0.1f : 0.25f) {
        Random::InitState(7);
        const int monsterLayer = LayerMask::NameToLayer("Monster");
        const int shotLayer = LayerMask::NameToLayer("PlayerShot");
        Physics2D::IgnoreLayerCollision(shotLayer, shotLayer, !arrowsMeet);

        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        p->layer = LayerMask::NameToLayer("Player");
        player = p->AddComponent<Rigidbody2D>();
        player->SetMass(1e5f);
        player->SetSleepingAllowed(false);
        p->AddComponent<CircleCollider2D>(0.4f);

        for (int i = 0; i < monsterCount; ++i) {
            GameObject* m = GameObject::Create("Monster");
            m->tag = "Monster";
            m->layer = monsterLayer;
            const float angle = Random::Range(0.0f, 360.0f);
            const float r = Random::Range(8.0f, 8.0f + std::sqrt(static_cast<float>(monsterCount)) * 0.6f);
            m->transform().SetPosition(Vector2::FromAngle(angle) * r);
            monsters.push_back(m->AddComponent<Rigidbody2D>());
            m->AddComponent<CircleCollider2D>(Random::Range(0.34f, 0.45f));
            m->AddComponent<HitCounter>();
        }
        for (int i = 0; i < shotCount; ++i) {
            GameObject* s = GameObject::Create("Arrow");
            s->tag = "Bullet";
            s->layer = shotLayer;
            auto* rb = s->AddComponent<Rigidbody2D>();
            rb->SetContinuousSensor(true);
            s->AddComponent<CircleCollider2D>(shotRadius)->SetIsTrigger(true);
            s->AddComponent<HitCounter>();
            // Spread along their range so that a few come back to the player every step, as a volley would.
            Launch(s, kShotRange * static_cast<float>(i) / static_cast<float>(shotCount));
            shots.push_back(s);
        }
    }

    void Launch(GameObject* s, float along) const {
        const Vector2 dir = Vector2::FromAngle(Random::Range(0.0f, 360.0f));
        s->transform().SetPosition(dir * along);
        s->GetComponent<Rigidbody2D>()->SetVelocity(dir * shotSpeed);
    }

    // Game code of one step: every monster walks at the player; arrows out of range go back to the pool and
    // are fired again from the player (deactivated and reactivated, as the object pool does).
    void Command() {
        const Vector2 target = player->position();
        player->MovePosition(target);
        const float step = kMonsterSpeed * Time::fixedDeltaTime;
        for (Rigidbody2D* m : monsters) m->MovePosition(Vector2::MoveTowards(m->position(), target, step));
        for (GameObject* s : shots) {
            if (s->transform().position().magnitude() < kShotRange) continue;
            s->SetActive(false);
            s->SetActive(true);
            Launch(s, 0.0f);
        }
    }
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}
}  // namespace

static void BM_PhysicsStep_Crowd(benchmark::State& state) {
    Engine::Shutdown();
    PhysicsWorld& world = PhysicsWorld::Get();
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0,
                state.range(3) != 0);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        crowd.Command();
        world.FixedStep(Time::fixedDeltaTime);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        crowd.Command();
        const double t0 = Clocks::ThreadCpuSeconds();
        world.FixedStep(Time::fixedDeltaTime);
        const double t1 = Clocks::ThreadCpuSeconds();
        const double seconds = t1 - t0;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["touching"] = world.TouchingPairCount();
    Engine::Shutdown();
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("PlayerShot"), LayerMask::NameToLayer("PlayerShot"),
                                    false);
}
// Arguments: monsters, arrows, fast arrows (swept every step), arrows meeting each other.
BENCHMARK(BM_PhysicsStep_Crowd)
    ->ArgNames({"monsters", "arrows", "fast", "meet"})
    ->Args({1000, 0, 0, 0})
    ->Args({1000, 300, 0, 0})
    ->Args({1000, 300, 1, 0})
    ->Args({1000, 300, 0, 1})
    ->Args({2000, 300, 0, 0})
    ->Args({4000, 300, 0, 0})
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The player's targeting query (radius 3 on the monster layer) in the middle of the crowd, including the
// check of every body for hand-made moves that each query makes.
static void BM_PhysicsQuery_OverlapCircleInCrowd(benchmark::State& state) {
    Engine::Shutdown();
    PhysicsWorld& world = PhysicsWorld::Get();
    Crowd crowd(static_cast<int>(state.range(0)), 300, false);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        crowd.Command();
        world.FixedStep(Time::fixedDeltaTime);
    }
    const int mask = LayerMask::GetMask("Monster");
    size_t found = 0;
    for (auto _ : state) found += Physics2D::OverlapCircleAll(crowd.player->position(), 3.0f, mask).size();
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    Engine::Shutdown();
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("PlayerShot"), LayerMask::NameToLayer("PlayerShot"),
                                    false);
}
BENCHMARK(BM_PhysicsQuery_OverlapCircleInCrowd)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A volley fired together: `arrows` continuous sensors leave one point at once, and when the volley has
// flown its range it is fired again. Variant 0, the game's layer table: the arrows fan out over 60 degrees
// and meet only the 100 enemy shots flying in at them. Variant 1, the layer table as it starts (arrows meet
// arrows): the volley flies as a column, one arrow behind the other 0.6 units apart, so no two of them ever
// touch but all share the same x. The pairing of tracked sensors must cost what the real overlaps cost, not
// the square of a bunch that lines up along one axis.
namespace {
struct Volley {
    std::vector<GameObject*> arrows;
    std::vector<GameObject*> enemy;
    bool column;
    float flown = 0.0f;

    static GameObject* Shot(int layer, float radius) {
        GameObject* s = GameObject::Create("Shot");
        s->tag = "Bullet";
        s->layer = layer;
        auto* rb = s->AddComponent<Rigidbody2D>();
        rb->SetContinuousSensor(true);
        s->AddComponent<CircleCollider2D>(radius)->SetIsTrigger(true);
        s->AddComponent<HitCounter>();
        return s;
    }

    Volley(int arrowCount, bool columnVolley) : column(columnVolley) {
        const int shotLayer = LayerMask::NameToLayer("PlayerShot");
        Physics2D::IgnoreLayerCollision(shotLayer, shotLayer, !column);
        for (int i = 0; i < arrowCount; ++i) arrows.push_back(Shot(shotLayer, 0.25f));
        if (!column)
            for (int i = 0; i < 100; ++i) enemy.push_back(Shot(LayerMask::NameToLayer("EnemyShot"), 0.3f));
        Fire();
    }

    void Fire() {
        flown = 0.0f;
        const float n = static_cast<float>(arrows.size());
        for (size_t i = 0; i < arrows.size(); ++i) {
            GameObject* a = arrows[i];
            a->SetActive(false);
            a->SetActive(true);
            const float f = static_cast<float>(i) / n;
            if (column) {
                a->transform().SetPosition({0.0f, -0.6f * static_cast<float>(i)});
                a->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 16.0f});
            } else {
                const Vector2 dir = Vector2::FromAngle(-30.0f + 60.0f * f);
                a->transform().SetPosition({0.0f, 0.0f});
                a->GetComponent<Rigidbody2D>()->SetVelocity(dir * 16.0f);
            }
        }
        for (size_t i = 0; i < enemy.size(); ++i) {
            const Vector2 from = Vector2::FromAngle(-30.0f + 0.6f * static_cast<float>(i)) * kShotRange;
            enemy[i]->transform().SetPosition(from);
            enemy[i]->GetComponent<Rigidbody2D>()->SetVelocity(from.normalized() * -6.0f);
        }
    }

    void Command() {
        flown += 16.0f * Time::fixedDeltaTime;
        if (flown > kShotRange) Fire();
    }
};
}  // namespace

static void BM_PhysicsStep_BunchedVolley(benchmark::State& state) {
    Engine::Shutdown();
    PhysicsWorld& world = PhysicsWorld::Get();
    Volley volley(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<double> ms;
    for (auto _ : state) {
        volley.Command();
        const double t0 = Clocks::ThreadCpuSeconds();
        world.FixedStep(Time::fixedDeltaTime);
        const double t1 = Clocks::ThreadCpuSeconds();
        const double seconds = t1 - t0;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["touching"] = world.TouchingPairCount();
    Engine::Shutdown();
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("PlayerShot"), LayerMask::NameToLayer("PlayerShot"),
                                    false);
}
// Arguments: arrows in the volley, column (the layer table as it starts) or fan (the game's table).
BENCHMARK(BM_PhysicsStep_BunchedVolley)
    ->ArgNames({"arrows", "column"})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Iterations(150)  // two volleys and a half: each fired, flown out and fired again
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
