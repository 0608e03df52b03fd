// Cost of the engine core's per-frame services: resuming routines and raising events.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kRoutinesPerHost = 100;

class Host : public Component {};

Routine EveryFrame(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

Routine EverySeconds(float seconds, int* ticks) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        ++*ticks;
    }
}

// Starts `n` routines made by `make`, a hundred to a host (as many monsters and panels would host them).
template <class Make>
void StartRoutines(int n, Make make) {
    Host* host = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % kRoutinesPerHost == 0) host = GameObject::Create("host")->AddComponent<Host>();
        host->StartCoroutine(make());
    }
}

void RoutineFrames(benchmark::State& state, int n, int* ticks) {
    for (auto _ : state) {
        Time::BeginFrame(kFrame);
        RoutineScheduler::ResumeAll();
    }
    benchmark::DoNotOptimize(*ticks);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Shutdown();
}
}  // namespace

// Every routine waits one frame: all of them resume every frame.
static void BM_RoutineResume_NextFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    int ticks = 0;
    StartRoutines(n, [&] { return EveryFrame(&ticks); });
    RoutineFrames(state, n, &ticks);
}
BENCHMARK(BM_RoutineResume_NextFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every routine waits 0.01 s of game time, less than a frame: all of them resume every frame.
static void BM_RoutineResume_WaitSeconds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    int ticks = 0;
    StartRoutines(n, [&] { return EverySeconds(0.01f, &ticks); });
    RoutineFrames(state, n, &ticks);
}
BENCHMARK(BM_RoutineResume_WaitSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every routine waits 1000 s: none resumes, the frame only checks them (the common case of long waits).
static void BM_RoutineWaiting_LongSeconds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    int ticks = 0;
    StartRoutines(n, [&] { return EverySeconds(1000.0f, &ticks); });
    RoutineFrames(state, n, &ticks);
}
BENCHMARK(BM_RoutineWaiting_LongSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One raise of an event with N plain handlers.
static void BM_EventRaise(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Event<int> event;
    long long sum = 0;
    for (int i = 0; i < n; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);

// The same with (object, member) handlers, whose subscribers' lives are checked on every raise.
namespace {
class Listener : public Component {
public:
    long long sum = 0;
    void OnHit(int v) { sum += v; }
};
}  // namespace

static void BM_EventRaise_Members(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < n; ++i) {
        Listener* l = GameObject::Create("listener")->AddComponent<Listener>();
        event.Add(l, &Listener::OnHit);
        listeners.push_back(l);
    }
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Shutdown();
}
BENCHMARK(BM_EventRaise_Members)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);
