#pragma once
// How a monster moves, as an interchangeable strategy. The creator of a monster (a spawner, the boss stage)
// picks the strategy, binds it with Initializing and sets its speed; the monster calls MoveToPlayer on every
// physics step. Movement objects are plain objects, not components: timed behaviour (holds) runs on the
// shared routine host CoroutineHelper.

#include "platform/core/MathTypes.h"

class Monster;

class IMonsterMovement {
public:
    virtual ~IMonsterMovement() = default;

    // Switches walking on or off; also wakes the monster (its isSleeping becomes false either way).
    virtual void SetMoving(bool mov) = 0;
    // Binds the movement to `m` and makes one step at once. Call once, right after creating the movement.
    virtual void Initializing(Monster& m) = 0;
    // One movement step; called by the monster on every physics step.
    virtual void MoveToPlayer() = 0;
    // Aims targetPos at a random point of the owning zone spawner's box (nothing without a spawner).
    virtual void MovetoRandom() = 0;
    // Holds the movement for `time` seconds of game time; a hold always ends with the movement on.
    virtual void StopMoving(float time) = 0;
    // targetPos = pos (for a straight flyer, the direction of flight).
    virtual void SetMove(Vector2 pos) = 0;
    // World units per second.
    virtual void SetSpeed(float speed) = 0;
    // Hold radius of an elite, world units.
    virtual void SetRadius(float radius) = 0;
};
