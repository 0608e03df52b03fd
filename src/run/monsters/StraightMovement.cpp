/*
 * Moves a monster one step along a fixed direction per call, unless isMoving is off or the monster
 * is gone.
 */
#include "run/monsters/StraightMovement.h"

#include "run/monsters/Monster.h"
#include "platform/core/Time.h"

void StraightMovement::MoveToPlayer() {
    if (isMoving) MovingFunc();
}

void StraightMovement::MovingFunc() {
    Monster* m = mon.Get();
    if (!m) return;
    const Vector2 p = m->transform().position();
    // targetPos (3, 4) at speed 5 and a 0.02 s step moves it by (0.06, 0.08).
    CommandMove(p + targetPos.normalized() * speed * Time::fixedDeltaTime);
}
