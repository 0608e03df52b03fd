/*
 * Holds the clocks as plain globals that BeginFrame moves on once a frame; the other functions
 * read them or set the scale, the step cap and the physics flag. AdvanceAnimationTime adds the
 * delta BeginFrame worked out, so it has to come after it.
 */
#include "core/Time.h"

#include <algorithm>

namespace {
float g_delta = 0.0f;
float g_unscaledDelta = 0.0f;
double g_time = 0.0;
double g_unscaledTime = 0.0;
double g_animationTime = 0.0;
float g_scale = 1.0f;
int g_frames = 0;
bool g_inFixed = false;
int g_stepCap = 0;
}  // namespace

float Time::deltaTime() { return g_inFixed ? fixedDeltaTime : g_delta; }
float Time::unscaledDeltaTime() { return g_unscaledDelta; }
double Time::time() { return g_time; }
double Time::unscaledTime() { return g_unscaledTime; }
float Time::timeScale() { return g_scale; }
void Time::SetTimeScale(float scale) { g_scale = std::max(0.0f, scale); }
int Time::frameCount() { return g_frames; }
double Time::animationTime() { return g_animationTime; }
void Time::AdvanceAnimationTime() { g_animationTime += g_delta; }

void Time::BeginFrame(double realSeconds) {
    // A negative reading counts as 0, so real time never runs backwards.
    const float real = static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime)));
    g_unscaledDelta = real;
    g_delta = real * g_scale;
    // With a cap of 2 steps at scale 1, a frame of 0.1 s adds 0.04 s to game time and 0.1 s to
    // real time.
    if (g_stepCap > 0) g_delta = std::min(g_delta, static_cast<float>(g_stepCap) * fixedDeltaTime);
    g_time += g_delta;
    g_unscaledTime += real;
    ++g_frames;
}

void Time::SetFixedStepCap(int steps) { g_stepCap = std::max(0, steps); }
int Time::fixedStepCap() { return g_stepCap; }
// A cap of 20 still gives 17.
int Time::stepsPerFrameLimit() { return g_stepCap > 0 ? std::min(g_stepCap, maximumFixedStepsPerFrame) : maximumFixedStepsPerFrame; }

void Time::SetInFixedStep(bool inStep) { g_inFixed = inStep; }

void Time::Reset() {
    g_delta = g_unscaledDelta = 0.0f;
    g_time = g_unscaledTime = g_animationTime = 0.0;
    g_scale = 1.0f;
    g_frames = 0;
    g_inFixed = false;
}
