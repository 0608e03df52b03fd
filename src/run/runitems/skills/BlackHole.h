#pragma once
// A black hole made where an arrow hit: its scale grows from the authored size to `radius` over half of
// `duration` (out-circ), holds for 0.5 s, shrinks to nothing over the other half (in-circ) and is removed.
// Every physics step each monster inside it is pulled towards its centre by (hole - monster) x step time x
// their distance, so the pull grows with the square of the distance. "Inside" is the pull circle
// (pullRadius at scale 1) at the hole's current scale.
//
// The pull commands the monster's body for that step, so it takes the place of the monster's own walk.

#include "platform/core/Routine.h"
#include "run/runitems/skills/SkillBase.h"

class BlackHole : public SkillBase {
public:
    float pullRadius = 1.0f;  // world units at scale 1

    // The pull one monster at `monster` gets in a step of `dt` towards a hole at `hole`.
    static Vector2 PullStep(Vector2 hole, Vector2 monster, float dt);

    void Start() override;
    void FixedUpdate() override;

private:
    Routine Life();
};
