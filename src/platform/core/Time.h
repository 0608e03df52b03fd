#pragma once
// Game time and real time. The frame loop advances both once per frame; game time follows the time scale,
// real time does not. A time scale of 0 stops game time, physics steps, game-time routines, delayed calls and
// game-time tweens, while real-time ones go on.

#include <cstdint>

class Time {
public:
    // Seconds of game time since the last frame (capped at maximumDeltaTime, times timeScale, and under a
    // step cap at that many physics steps). Inside a physics step it reads fixedDeltaTime.
    static float deltaTime();
    // Seconds of real time since the last frame, not scaled; capped like deltaTime so one stall does not
    // fling real-time animations.
    static float unscaledDeltaTime();
    // Game seconds since start-up (sum of deltaTime).
    static double time();
    // Real seconds since start-up (sum of unscaledDeltaTime).
    static double unscaledTime();
    static float timeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static int frameCount();
    // Game seconds as the frame's animations see them (tweens, a material's fading values): the frame loop
    // moves it on by deltaTime at the start of the systems' Update phase, where tweens advance. A value that
    // starts fading before that point of a frame has had this frame's time when it is drawn; one started
    // after it (in a routine, in LateUpdate) starts with the next frame, as a tween made there would.
    static double animationTime();

    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 0.333f;
    // At most this many physics steps in one frame; the rest of a long frame is dropped, so a slow frame
    // cannot make the next one slower.
    static constexpr int maximumFixedStepsPerFrame = 17;

    // A clock that runs with the wall (a window, a phone, a browser) takes at most `steps` physics steps a
    // frame: a frame's game time is held to what those steps cover and game time falls behind the wall,
    // so one slow frame does not buy the next one more steps to take (a slow scene would only get
    // slower). 0, the default, is the virtual clocks' way (headless runs, tests, benchmarks): a long frame
    // is caught up to maximumDeltaTime, as many steps as it needs. Kept across Reset: the program's choice.
    static void SetFixedStepCap(int steps);
    static int fixedStepCap();
    // The most physics steps the next frame may take.
    static int stepsPerFrameLimit();

    // Frame loop only: starts a frame that took `realSeconds`.
    static void BeginFrame(double realSeconds);
    // Frame loop only: brackets the physics steps, during which deltaTime reads fixedDeltaTime.
    static void SetInFixedStep(bool inStep);
    // Frame loop only: the frame's animation step begins (see animationTime).
    static void AdvanceAnimationTime();
    // Tests only: everything back to zero, time scale 1.
    static void Reset();
};
