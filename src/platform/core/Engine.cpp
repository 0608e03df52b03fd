/*
 * Drives one frame of the game through the running scenes and the registered systems. Frame turns
 * elapsed game time into whole fixed steps, then runs updates, routines, late updates and
 * rendering in that order. Time left over stays in g_accumulator for the next frame, and Shutdown
 * clears it. Systems run in ascending Order().
 */
#include "core/Engine.h"

#include "core/Routine.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/Time.h"

#include <algorithm>

namespace {
std::vector<EngineSystem*> g_systems;
double g_accumulator = 0.0;
int g_lastSteps = 0;

template <class F>
void EachSystem(F f) {
    const auto systems = g_systems;  // a system may add or remove systems while we go
    // The copy may name a system removed by an earlier call, so each pointer is looked up in the
    // live list before it is used.
    for (EngineSystem* s : systems)
        if (std::find(g_systems.begin(), g_systems.end(), s) != g_systems.end()) f(*s);
}
}  // namespace

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(g_systems.begin(), g_systems.end(), system) != g_systems.end()) return;
    g_systems.push_back(system);
    // A stable sort keeps systems of equal Order() in the order they were added.
    std::stable_sort(g_systems.begin(), g_systems.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(g_systems, system); }

void Engine::Frame(double realSeconds) {
    Time::BeginFrame(realSeconds);
    EachSystem([](EngineSystem& s) { s.EarlyUpdate(); });
    SceneManager::ProcessFrameStart();
    SceneManager::ForEachRunningScene([](Scene& s) { s.RunStarts(); });

    g_accumulator += Time::deltaTime();
    int steps = 0;
    const int limit = Time::stepsPerFrameLimit();
    // With steps of 0.02 s, an empty accumulator and a 0.05 s frame, two steps run and 0.01 s
    // carries over, if the limit allows two.
    while (g_accumulator >= Time::fixedDeltaTime && steps < limit) {
        Time::SetInFixedStep(true);
        SceneManager::ForEachRunningScene([](Scene& s) { s.RunFixedUpdate(); });
        EachSystem([](EngineSystem& s) { s.FixedStep(Time::fixedDeltaTime); });
        Time::SetInFixedStep(false);
        g_accumulator -= Time::fixedDeltaTime;
        ++steps;
    }
    // A remainder shorter than one step is kept even at the limit.
    if (steps == limit && g_accumulator >= Time::fixedDeltaTime)
        g_accumulator = 0.0;  // drop what a stalled frame could not catch up
    g_lastSteps = steps;

    SceneManager::ForEachRunningScene([](Scene& s) { s.RunUpdate(); });
    // Tweens before routines: a routine that waits as long as a tween runs sees the tween's end value.
    Time::AdvanceAnimationTime();
    EachSystem([](EngineSystem& s) { s.Update(); });
    RoutineScheduler::ResumeAll();
    SceneManager::ForEachRunningScene([](Scene& s) { s.RunLateUpdate(); });
    EachSystem([](EngineSystem& s) { s.LateFrame(); });
    EachSystem([](EngineSystem& s) { s.Render(); });
    // Flushed after rendering, so objects destroyed during the updates exist until the frame has
    // been drawn.
    SceneManager::ForEachRunningScene([](Scene& s) { s.FlushDestroyed(); });
    SceneManager::ProcessFrameEnd();
}

int Engine::LastFixedSteps() { return g_lastSteps; }

void Engine::Shutdown() {
    SceneManager::Shutdown();
    RoutineScheduler::StopAll();
    // Walks a copy because a system may remove itself from g_systems while shutting down.
    for (EngineSystem* s : std::vector<EngineSystem*>(g_systems)) s->Shutdown();
    g_accumulator = 0.0;
    g_lastSteps = 0;
    Time::Reset();
}
