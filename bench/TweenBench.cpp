// Cost of the tween layer per frame: advancing many live tweens, making them, and sequences.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr double kFrame = 1.0 / 60.0;

void StepTweens() {
    Time::BeginFrame(kFrame);
    TweenManager::instance().Update();
}
}  // namespace

// N float tweens that never end (yoyo loops), no target: the bare cost of the update loop and a setter.
static void BM_TweenUpdate_Float(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * (i % 100))
            .SetLoops(-1, LoopType::Yoyo);
    }
    StepTweens();
    for (auto _ : state) {
        StepTweens();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    Tweens::KillAll();
    StepTweens();
}
BENCHMARK(BM_TweenUpdate_Float)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N objects each moving back and forth by DOMove: target checks and Transform writes included.
static void BM_TweenUpdate_DOMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    for (int i = 0; i < n; ++i) {
        GameObject* obj = GameObject::Create("mover");
        DOMove(obj->transform(), {static_cast<float>(i % 50), 3.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    StepTweens();
    for (auto _ : state) StepTweens();
    state.SetItemsProcessed(state.iterations() * n);
    Tweens::KillAll();
    StepTweens();
    Engine::Shutdown();
}
BENCHMARK(BM_TweenUpdate_DOMove)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N three-part sequences (rotate joined with a move, then a scale) looping forever.
static void BM_TweenUpdate_Sequence(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::Shutdown();
    for (int i = 0; i < n; ++i) {
        GameObject* obj = GameObject::Create("jumper");
        Transform& t = obj->transform();
        Sequence s = Sequence::Create();
        s.Append(DORotate(t, -720.0f, 1.0f, RotateMode::FastBeyond360))
            .Join(DOMoveY(t, 2.0f, 1.5f))
            .Append(DOScale(t, 0.5f, 0.5f));
        s.SetLoops(-1, LoopType::Restart);
    }
    StepTweens();
    for (auto _ : state) StepTweens();
    state.SetItemsProcessed(state.iterations() * n);
    Tweens::KillAll();
    StepTweens();
    Engine::Shutdown();
}
BENCHMARK(BM_TweenUpdate_Sequence)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making N short tweens in one frame (a burst of hit flashes) and the frame that runs them to their end.
static void BM_TweenCreateAndFinish(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(n), 1.0f);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 0.0f, 0.0f);
        }
        StepTweens();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenCreateAndFinish)->Arg(1000)->Unit(benchmark::kMicrosecond);
