#pragma once
// The boss of the abyss: it swings from side to side at the top of the arena and runs two attack lines at
// once: an endless stream of weaving projectiles aimed at the player (FirstShoot), and an alternation of a
// sweeping fan and projectiles that burst into rings (SecondShoot, ThirdShoot).
//
// Plain coordinates are arena coordinates (BossMonster::Arena).

#include "run/bosses/BossMonster.h"

class ThunderBoss : public BossMonster {
public:
    Prefab zigzagArrow;  // an Arrow with a ZigZagArrow
    Prefab splitArrow;   // an Arrow with a SplitArrow

    void FirstSkill() override;
    void SecondSkill();
    void ThirdSkill();
    // A weaving projectile at the boss, aimed at the player (`rotate` is not used).
    void ShootZigZagArrow(float speed, float rotate);
    // A splitting projectile at the boss, flying along `rotate` degrees.
    void ShootSplitArrow(float speed, float rotate);

    Routine FirstShoot();
    Routine SecondShoot();
    Routine ThirdShoot();

protected:
    void FirstFrameStep() override;
};
