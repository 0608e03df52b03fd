#pragma once
// Attached to a monster, heals every monster around it (itself included) at a fixed interval: by
// healAmount x the healer's damage, in a circle of `radius` or, when `circle` is off and `rect` on, in a
// box of width x height (centred on the healer, or standing on it with hasOffset). The first heal comes on
// its first frame; HitEnemy starts one more heal routine.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Monster;

class HealMonster : public Component {
public:
    int layerMask = 0;          // the layer "Monster", set on the first frame
    float hit_Interval = 3.0f;  // seconds between heals
    float healAmount = 0.5f;    // heal per monster = healAmount x the healer's damage
    bool circle = true;
    float radius = 3.0f;
    bool rect = false;
    float width = 4.0f;
    float height = 4.0f;
    bool hasOffset = false;
    Ref<Monster> mon;  // the monster on the same object

    void HitEnemy();
    // One heal of the configured area.
    void HitSort();
    virtual void HealEnemiesCircleArea(float damage, float radius);
    virtual void HealEnemiesRectArea(float damage, float width, float height);

    void Start() override;

private:
    Routine Healing();
    void HealAll(const std::vector<class Collider2D*>& found, float damage);
};
