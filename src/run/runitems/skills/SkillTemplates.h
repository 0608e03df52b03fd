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
// `source`: who deals the hits of the skill (the rune that makes it; the plain arrows when left out).
// Call on the main thread; each returns a new Prefab (cheap: a name and a builder).

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "run/runitems/AbilityLedger.h"

struct SkillTemplates {
    static Prefab MakeExplosionBullet(DamageSource source = {});
    static Prefab MakeLightning(DamageSource source = {});
    static Prefab MakeLightningSpark(DamageSource source = {});
    static Prefab MakeFireBall(DamageSource source = {});
    static Prefab MakeFireBallBoom(DamageSource source = {});
    static Prefab MakeBlackHole(DamageSource source = {});
    static Prefab MakeSuperElectric(DamageSource source = {});
    static Prefab MakeElectricBall(DamageSource source = {});
    static Prefab MakeAroundArrow(DamageSource source = {});
    static Prefab MakePenetrationArrow(DamageSource source = {});
    static Prefab MakeThunderRain(DamageSource source = {});
    static Prefab MakeFlameThrower(DamageSource source = {});
    static Prefab MakeThrowingKnife(DamageSource source = {});
    static Prefab MakeReflect(DamageSource source = {});
    static Prefab MakeBleedingMark();
    static Prefab MakeDeadShotMark(DamageSource source = {});
    // A short glow around the character in `tint` (berserk red, overload orange).
    static Prefab MakeRuneAura(Color tint);
};
