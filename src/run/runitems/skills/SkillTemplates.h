#pragma once
// The object templates of the skills the ability runes make, with their authored values from
// data/skills.json (SkillTuning) and data/run.json (the orbiting arrow): which components each carries, its
// picture and sound. RuneManager takes its templates from here when the screen gives it none.
//
//   explosion (16)       SkillBase + AreaDamage circle, knock-back; an explosion picture that pops and fades
//   lightning (8)        Thunder, first of a chain; its links are copies of the lightning spark
//   lightning spark      Thunder (first false) with a LightningBolt, removed after sparkLife
//   fire ball (9)        ArrowSkill from the character with the fire-ball explosion as its boomObject
//   black hole (6)       BlackHole + AreaDamage pulses; a twisting, turning picture
//   discharge (13)       SkillBase at the character + AreaDamage circle of 5, knock-back
//   electric ball (19)   SkillBase + AreaDamage pulses; a spinning ball
//   around arrow (20)    AroundArrow with a trigger on the character's body; a spinning blade
//   piercing shot (21)   PlayerArrow, piercing, one-off, from the character
//   thunder strike (22)  SkillBase + AreaDamage circle; a bolt from the sky
//   flame (23)           FlameThrower with parts along its up axis, each SkillBase + AreaDamage pulses
//   knife (24)           ThrowingKnife from the character, piercing, one-off
//   reflect burst (12)   ReflectSkill + AreaDamage circle, knock-back
//   bleeding mark (2), dead-shot skull (7), rune aura (1, 5): pictures only
//
// Call on the main thread; each returns a new Prefab (cheap: a name and a builder).

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

struct SkillTemplates {
    static Prefab MakeExplosionBullet();
    static Prefab MakeLightning();
    static Prefab MakeLightningSpark();
    static Prefab MakeFireBall();
    static Prefab MakeFireBallBoom();
    static Prefab MakeBlackHole();
    static Prefab MakeSuperElectric();
    static Prefab MakeElectricBall();
    static Prefab MakeAroundArrow();
    static Prefab MakePenetrationArrow();
    static Prefab MakeThunderRain();
    static Prefab MakeFlameThrower();
    static Prefab MakeThrowingKnife();
    static Prefab MakeReflect();
    static Prefab MakeBleedingMark();
    static Prefab MakeDeadShotMark();
    // A short glow around the character in `tint` (berserk red, overload orange).
    static Prefab MakeRuneAura(Color tint);
};
