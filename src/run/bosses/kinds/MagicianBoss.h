#pragma once
// The boss of the desert: it teleports and fills the arena with rings, a rotating four-armed spiral and
// crosses of braking projectiles. Its chain: FirstShoot (five teleports, each followed by a ring) ->
// ThirdSkill (to the centre; ThirdShoot's spiral, which schedules SecondSkill while it still runs) ->
// SecondShoot (braking crosses) -> FirstShoot again.
//
// Plain coordinates are arena coordinates (BossMonster::Arena).

#include "run/bosses/BossMonster.h"

class MagicianBoss : public BossMonster {
public:
    Prefab stopArrow;  // a braking projectile (StopArrow)

    void FirstSkill() override;
    void SecondSkill();
    void ThirdSkill();
    // Six braking projectiles stacked at (boss x + x, boss y + y), flying at `speed` along `rotate` degrees.
    void ShootStopArrow(float speed, float rotate, float x, float y);
    // One of FirstShoot, SecondShoot or ThirdSkill at random (nothing in the fight calls it).
    void RandomPattern();

    Routine FirstShoot();
    Routine SecondShoot();
    Routine ThirdShoot();
};
