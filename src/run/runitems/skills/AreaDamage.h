#pragma once
// The component that deals most skill damage: placed beside a SkillBase on a skill object, it hits every
// monster in a circle or an axis-aligned box around its object, once or `hit_Count` times `hit_Interval`
// seconds (game time) apart, starting on its first frame. Each hit is worth GetSkillDPS() x the skill's
// damagePer, computed once per hit and taken in full by every monster in the area.
//
// The area scales with the skill's `radius` (circle: skill.radius x radius; box: skill.radius x width by
// skill.radius x height, raised by half its height with hasOffset), not with the object's scale.
// Colliders on the "Monster" layer without a Monster are skipped. Without a character nothing is dealt.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class SkillBase;

class AreaDamage : public Component {
public:
    int layerMask = 0;       // the "Monster" layer, set on the first frame
    bool manyHit = false;    // false: one hit; true: hit_Count hits
    int hit_Count = 1;
    float hit_Interval = 0;  // seconds of game time between hits
    SkillBase* skill = nullptr;  // the SkillBase of the same object, found on the first frame
    bool circle = true;
    float radius = 1;
    bool rect = false;       // used only when circle is false
    float width = 1;
    float height = 1;
    bool hasOffset = false;  // the box sits above the object (its lower edge at the object's position)
    bool IsNotKnuckBack = false;  // passed as isKnuckBackAttack: true knocks the monsters back

    // Hits dealt so far (tests, the report).
    int hitsDealt = 0;

    // Restarts the hit sequence (from the first hit).
    void HitEnemy();
    // One hit: GetSkillDPS() x skill.damagePer on the circle or the box.
    void HitSort();
    virtual void HitEnemiesCircleArea(float damage, float radius);
    virtual void HitEnemiesRectArea(float damage, float width, float height);

    void Start() override;

private:
    Routine HitSequence();
    RoutineHandle sequence_;
};
