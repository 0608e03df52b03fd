#pragma once
// The frame loop. One call to Frame runs, in order:
//   1. time: game and real clocks advance (frame time capped at Time::maximumDeltaTime, game time under a
//      step cap at what Time::SetFixedStepCap allows), then each
//      system's EarlyUpdate (input: UI pointer events are dispatched before any component's Start/Update)
//   2. one step of an asynchronous screen load
//   3. Start of components that have not started
//   4. zero or more physics steps of Time::fixedDeltaTime: FixedUpdate, then each system's FixedStep
//      (physics simulates and reports contacts); at most Time::maximumFixedStepsPerFrame, or the cap
//   5. Update, then each system's Update (tweens, ads), then routines whose wait is over
//   6. LateUpdate, then each system's LateFrame (camera, visibility)
//   7. each system's Render
//   8. destruction of everything destroyed this frame, then a requested screen change
// Systems are the engine services that live beside the scenes (physics, tweens, renderer, audio).

#include <vector>

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
    virtual void EarlyUpdate() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update() {}
    virtual void LateFrame() {}
    virtual void Render() {}
    // Engine::Shutdown: drop everything the system holds for the scenes (tweens, queued work).
    virtual void Shutdown() {}
};

class Engine {
public:
    // The system is not owned; remove it before it dies.
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    static void Frame(double realSeconds);
    // Physics steps run in the last frame (for tests and the frame-cost report).
    static int LastFixedSteps();
    // Destroys all scenes and routines and resets time (end of the program, between tests).
    static void Shutdown();
};
