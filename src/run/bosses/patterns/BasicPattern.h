#pragma once
// The base of the seven bullet patterns, and the pattern that fires nothing (numbers outside 0..6).
//
// Common frame: the volley routine repeats a fixed number of volleys; each volley fires its shots at once and
// is followed by the pattern's wait (also after the last). Every shot is a projectile from the pool
// "BossFire" at the shooter's position of that moment, with the shooter's current damage and the pattern's
// speed, aimed at an absolute angle or at the player with an offset. If the shooter is gone the shot is
// skipped and the routine goes on waiting: a pattern falls silent when its monster dies.

#include "run/bosses/patterns/IShootBasic.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>

class Arrow;

class BasicPattern : public IShootBasic, public std::enable_shared_from_this<BasicPattern> {
public:
    Prefab arrow;   // set by SetArrow; the patterns fire from the pool and do not use it
    Ref<Monster> m;  // the shooter
    float angle = 0;  // extra aim offset, degrees (ConePattern)

    void Shoot() final;
    float GetShootTime() override { return 0.0f; }
    void SetArrow(const Prefab& a) final { arrow = a; }
    void SetMonster(Monster* mon) final;
    void SetAngle(float a) { angle = a; }

protected:
    // The volleys; the base fires nothing.
    virtual Routine Volleys();
    // One shot at absolute `degrees` from the shooter (or from `at` when given), or null when the shooter is
    // gone.
    Arrow* ShotAt(float degrees, float speed);
    Arrow* ShotAt(float degrees, float speed, Vector2 at);
    // One shot at the player turned by `offset` degrees.
    Arrow* ShotAtPlayer(float offset, float speed);

private:
    Arrow* Take(float speed, const Vector2* at);
    static Routine Hold(std::shared_ptr<BasicPattern> self);
};
