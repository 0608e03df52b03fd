#pragma once
// Flies along a fixed direction (targetPos; only its direction matters) at `speed`, whatever the player
// does. A zero targetPos keeps the monster in place. Used by the unite and press waves.

#include "run/monsters/BasicMovement.h"

class StraightMovement : public BasicMovement {
public:
    void MoveToPlayer() override;
    // One step of `speed` along targetPos (hides BasicMovement::MovingFunc on purpose).
    void MovingFunc();
};
