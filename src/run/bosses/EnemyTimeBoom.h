#pragma once
// A timed bomb: it flies and hurts like any Arrow until boomTime has passed from its first frame, then a
// copy of Boom (the explosion, itself an Arrow that does not move) takes its place with its damage, and the
// bomb is removed. The explosion goes boomLife seconds later. The timer starts once per object, so a bomb is
// a one-off made from a template.

#include "run/bosses/Arrow.h"
#include "platform/core/GameObject.h"

class EnemyTimeBoom : public Arrow {
public:
    Prefab Boom;           // the explosion
    float boomTime = 1.6f;  // seconds from the first frame to the explosion
    float boomLife = 0.35f;  // seconds the explosion stays

    void Baaam();
    void Start() override;
};
