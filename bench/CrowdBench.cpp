// Crowd/N: one frame of the game with N monsters chasing the character and 0.3 N of its arrows in flight
// (CrowdDemo, what `--screen sandbox --crowd N` shows), headless, simulation only. The frame is the whole
// Engine::Frame: the monsters' and arrows' components, the crowd's separation, Box2D, contacts and hits,
// routines and tweens. The arrows pierce, so each one flies its whole range and hits every monster on its
// way (health too high to die), the worst case for contacts.
//
// Counters: median_ms and p99_ms of the frames measured on the thread's CPU clock (after 3 s in which the
// crowd closes in), the
// monster pairs overlapping at the end (pairs, their mean depth and the deepest one, world units: how
// well the crowd is kept apart), Box2D's touching pairs, the pairs the crowd separation worked on and the
// arrow hits a frame (the deeper the crowd, the more monsters each arrow crosses: they grow faster than N).
// Beside them, in the same run, the plain-grid floor of the same scene (CrowdFloor.h): its median frame,
// its hits a frame (the same scene should give about the game's) and the game's median over the floor's.

#include "CrowdFloor.h"
#include "run/monsters/Monster.h"
#include "run/runitems/AbilityLedger.h"
#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/CrowdSeparation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Joystick.h"
#include "screens/CrowdDemo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 180;

struct Overlaps {
    int pairs = 0;
    double meanDepth = 0;
    double maxDepth = 0;
};

// Every pair of live monsters whose circles overlap, found through a grid of 1-unit cells.
Overlaps MeasureOverlaps() {
    struct Body {
        Vector2 p;
        float r;
    };
    std::vector<Body> bodies;
    for (GameObject* o : SceneManager::GetActiveScene().RootObjects()) {
        if (!o->activeInHierarchy() || !o->GetComponent<Monster>()) continue;
        if (auto* c = o->GetComponent<CircleCollider2D>()) bodies.push_back({o->transform().position(), c->radius()});
    }
    auto key = [](int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); };
    std::unordered_map<long long, std::vector<int>> cells;
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
        cells[key(static_cast<int>(std::floor(bodies[i].p.x)), static_cast<int>(std::floor(bodies[i].p.y)))].push_back(i);
    Overlaps out;
    double sum = 0;
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        const int cx = static_cast<int>(std::floor(bodies[i].p.x)), cy = static_cast<int>(std::floor(bodies[i].p.y));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                auto it = cells.find(key(cx + dx, cy + dy));
                if (it == cells.end()) continue;
                for (int j : it->second) {
                    if (j <= i) continue;
                    const double depth = bodies[i].r + bodies[j].r - (bodies[i].p - bodies[j].p).magnitude();
                    if (depth <= 0) continue;
                    ++out.pairs;
                    sum += depth;
                    out.maxDepth = std::max(out.maxDepth, depth);
                }
            }
    }
    out.meanDepth = out.pairs > 0 ? sum / out.pairs : 0.0;
    return out;
}

void BM_Crowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    ObjectPool::Clear();
    Random::InitState(7);
    CrowdDemoOptions options;
    options.monsters = n;
    CrowdDemo* demo = CrowdDemo::Build(options);
    for (int i = 0; i < kWarmUpFrames; ++i) Engine::Frame(kFrame);

    std::vector<double> ms;
    const int hitsBefore = AbilityLedger::Source(DamageSource::Arrow()).hits;
    for (auto _ : state) {
        const double t0 = Clocks::ThreadCpuSeconds();
        Engine::Frame(kFrame);
        ms.push_back((Clocks::ThreadCpuSeconds() - t0) * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    const int hits = AbilityLedger::Source(DamageSource::Arrow()).hits - hitsBefore;
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["arrows"] = demo->ArrowsInFlight();
    state.counters["b2_touching"] = PhysicsWorld::Get().TouchingPairCount();
    state.counters["crowd_pairs"] = PhysicsWorld::Get().CrowdPairCount();
    const Overlaps o = MeasureOverlaps();
    state.counters["overlapping"] = o.pairs;
    state.counters["depth_mean"] = o.meanDepth;
    state.counters["depth_max"] = o.maxDepth;
    Engine::Shutdown();
    ObjectPool::Clear();
    Joystick::SetOverride(std::nullopt);

    // The plain-grid floor of the same scene (CrowdFloor.h), as many frames, right after on the same clock.
    CrowdFloor floor(n, 7);
    for (int i = 0; i < kWarmUpFrames; ++i) floor.Frame(kFrame);
    const long long floorHitsBefore = floor.hits();
    std::vector<double> floorMs;
    for (size_t i = 0; i < ms.size(); ++i) {
        const double t0 = Clocks::ThreadCpuSeconds();
        floor.Frame(kFrame);
        floorMs.push_back((Clocks::ThreadCpuSeconds() - t0) * 1000.0);
    }
    std::sort(floorMs.begin(), floorMs.end());
    const double floorMedian = floorMs[floorMs.size() / 2];
    state.counters["floor_median_ms"] = floorMedian;
    state.counters["floor_pairs"] = floor.pairs();
    state.counters["floor_hits_per_frame"] = static_cast<double>(floor.hits() - floorHitsBefore) / static_cast<double>(floorMs.size());
    state.counters["game_over_floor"] = floorMedian > 0 ? ms[ms.size() / 2] / floorMedian : 0.0;
}
BENCHMARK(BM_Crowd)
    ->Name("Crowd")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// The separation pass alone on a packed crowd: N bodies on a jittered lattice with a little overlap, all
// walking towards the middle; with `straggler`, one more body a kilometre away (the grid over the crowd's
// box gives way to hashed cells).
void BM_CrowdSeparationPass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Random::InitState(5);
    std::vector<CrowdSeparation::Body> start;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
        const Vector2 p{static_cast<float>(i % side) * 0.78f + Random::Range(-0.05f, 0.05f),
                        static_cast<float>(i / side) * 0.78f + Random::Range(-0.05f, 0.05f)};
        const Vector2 towards = (Vector2(side * 0.39f, side * 0.39f) - p).normalized() * 3.0f;
        start.push_back({p, towards, Random::Range(0.34f, 0.45f), 1.0f, static_cast<uint32_t>(i + 1)});
    }
    if (state.range(1) != 0) start.push_back({{1000.0f, 1000.0f}, {}, 0.4f, 1.0f, static_cast<uint32_t>(n + 1)});
    CrowdSeparation pass;
    std::vector<CrowdSeparation::Body> bodies;
    for (auto _ : state) {
        bodies = start;
        pass.Solve(bodies, 0.02f);
        benchmark::DoNotOptimize(bodies.data());
    }
    state.counters["pairs"] = pass.LastPairCount();
}
BENCHMARK(BM_CrowdSeparationPass)
    ->ArgNames({"bodies", "straggler"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);
}  // namespace
