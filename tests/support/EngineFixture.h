#pragma once
// Test fixture: a fresh engine per test, frames stepped on a virtual clock.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { Engine::Shutdown(); }
    void TearDown() override { Engine::Shutdown(); }

    // Steps `frames` frames of `seconds` each.
    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) Engine::Frame(seconds);
    }
    // Steps frames until `seconds` of real time have passed.
    void StepSeconds(double seconds, double frame = kFrame) {
        const int frames = static_cast<int>(seconds / frame + 0.5);
        Step(frames, frame);
    }
};
