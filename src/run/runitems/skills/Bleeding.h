#pragma once
// The mark of a bleeding: drops over a bleeding monster that follow it while the bleeding lasts, then fade.
// It is removed when its time is up or when the monster is gone (dead and faded, or handed out again by
// the pool). Pure presentation: the bleeding's damage is the rune manager's routine.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

class Monster;

class Bleeding : public Component {
public:
    Ref<Monster> target;
    float life = 2.3f;                     // seconds of game time
    Vector2 offset = Vector2(0.0f, 0.55f);  // over the monster's centre

    void Start() override;
    void LateUpdate() override;

private:
    float age_ = 0.0f;
};
