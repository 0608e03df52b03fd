#pragma once
// A flame made as a child of the character, so it goes where the character goes: on creation it turns its
// local up axis towards the character's target, or along the character's last direction (a random one when
// that is zero), and keeps that heading. It is removed 6 s later. The burning is done by the AreaDamage parts
// its template puts along its up axis.

#include "platform/core/MathTypes.h"
#include "run/runitems/skills/SkillBase.h"

class FlameThrower : public SkillBase {
public:
    static constexpr float kLife = 6.0f;  // seconds
    Vector2 dir;  // the direction chosen at start-up (from the target back to the flame)

    void StartUp() override;
};
