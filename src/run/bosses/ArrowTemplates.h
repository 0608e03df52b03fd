#pragma once
// The object templates of enemy fire, built from the values of data/bosses.json (BossTuning): the pooled
// shots behind the pool tags "EnemyFire" and "BossFire", and the one-off projectiles the bosses create from
// their own templates (braking, weaving, splitting with its fragments, stones, missiles, the heavy shot and
// the timed bomb with its explosion).
//
// Every shot is an object on the physics layer "EnemyShot" with a picture that points up, a dynamic body
// that never sleeps (it is moved by hand each step) and a trigger circle.

#include "platform/core/GameObject.h"

#include <string>

struct ArrowTemplates {
    static constexpr const char* kEnemyFire = "EnemyFire";
    static constexpr const char* kBossFire = "BossFire";

    // Registers the two pooled templates (unless registered) and builds their prewarm counts. Call while the
    // run screen is built: its scene owns the instances.
    static void RegisterPools();

    static Prefab EnemyFire();   // pooled
    static Prefab BossFire();    // pooled
    static Prefab StopArrow();   // one-off braking projectile
    static Prefab ZigZag();      // one-off weaving projectile (Arrow + ZigZagArrow)
    static Prefab Split();       // one-off splitting projectile (SplitArrow + Arrow, with its fragments)
    static Prefab Fragment();    // one-off
    static Prefab Stone();       // one-off; does not move until thrown
    static Prefab Missile();     // one-off, waits in the air until launched (move false)
    static Prefab Heavy();       // one-off
    static Prefab Bomb();        // one-off EnemyTimeBoom with its explosion
    static Prefab Explosion();   // the bomb's explosion: an Arrow that does not move
};
