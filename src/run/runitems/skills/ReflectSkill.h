#pragma once
// The reflect burst: made as a child of the character when a monster's touch hurt it, it grows to
// radius x 1.428571 scale over 0.3 s (its picture is 0.7 units across the radius at scale 1, so it reaches
// `radius` units). Its AreaDamage hits the monsters around it; while it lives, every enemy shot inside
// its radius that offers Reflectable is turned back.

#include "run/runitems/skills/SkillBase.h"

class ReflectSkill : public SkillBase {
public:
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kScalePerRadius = 1.428571f;

    // Shots turned back by this burst (tests, the report).
    int reflected = 0;

    // Turns back the reflectable shots within `radius` of the burst now; returns how many turned.
    int ReflectShots();

    void Start() override;
    void FixedUpdate() override;
};
