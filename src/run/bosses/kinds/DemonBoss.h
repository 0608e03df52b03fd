#pragma once
// The boss of the forest: it fights with two hand weapons, a fork (left) and a spear (right), that are
// damaging hit zones (MonsterWeapon). Its chain: FirstShoot hurls them at the player three times,
// SecondShoot teleports to the arena's centre and spins them around itself (drifting after the player),
// ThirdShoot teleports to the top and drops and sweeps them across the arena; then again from the first.
//
// Plain coordinates are arena coordinates (BossMonster::Arena).

#include "run/bosses/BossMonster.h"

class MonsterWeapon;

class DemonBoss : public BossMonster {
public:
    Ref<MonsterWeapon> fork;    // rests 2 units left of the boss
    Ref<MonsterWeapon> spear;   // rests 2 units right of the boss
    Ref<GameObject> weapons;    // common parent of both weapons, spun by SecondShoot
    float chaseSpeed = 1.2f;    // drift towards the player while the weapons spin, units per second

    void FirstSkill() override;
    void SecondSkill();
    void ThirdSkill();
    // Its own teleport: distortion and alpha over 1 s each way, placed at arena point `pos` in between.
    void Fade(Vector2 pos);

    Routine FirstShoot();
    Routine SecondShoot();
    Routine ThirdShoot();

protected:
    void FirstFrameStep() override;

private:
    Transform* ForkT() const;
    Transform* SpearT() const;
    Routine Chase(float seconds);
};
