#pragma once
// The attack animation of a monster kind that shoots (data/monsters.json "shoots"): every attackSpeed
// seconds, while the player is within `range`, it winds up (the monster swells for `windUp` seconds) and
// then calls the monster's Attack, one aimed shot from the pool "EnemyFire". A monster without `arrow`
// (an elite, a press mob) never shoots. The first shot of a life waits a random part of the interval, so a
// crowd does not fire in step.

#include "platform/core/Component.h"

class Monster;

class MonsterShooter : public Component {
public:
    float range = 9.0f;   // world units
    float windUp = 0.4f;  // seconds

    void OnEnable() override;
    void Update() override;

private:
    Monster* monster_ = nullptr;  // on the same object
    float wait_ = 0;
    float winding_ = -1;  // seconds of wind-up left; negative: not winding up
};
