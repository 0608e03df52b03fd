#pragma once
// The authored values of the skill objects that ability runes create (data/skills.json): each template's
// damage factor, size, lifetime, flight speed and the settings of its AreaDamage. Every value has a default
// here, so a missing or partly broken file still gives working skills (the problem is logged once).
//
// Templates read these when they build an object (SkillTemplates); components never read the file.

#include <string>
#include <vector>

struct DataProblem;

// The settings of one AreaDamage (see AreaDamage.h).
struct AreaDamageDef {
    bool manyHit = false;
    int hit_Count = 1;
    float hit_Interval = 0.0f;  // seconds of game time between hits
    bool circle = true;
    float radius = 1.0f;        // times the skill's radius
    bool rect = false;
    float width = 1.0f;
    float height = 1.0f;
    bool hasOffset = false;
    bool IsNotKnuckBack = false;  // true: the hits knock monsters back
};

// One skill template.
struct SkillDef {
    float damagePer = 1.0f;      // multiplier of the skill damage (arrow damage for the piercing shot and knife)
    float radius = 1.0f;         // the skill's size factor (SkillBase::radius)
    float duration = 0.0f;       // seconds (black hole: half to grow, half to shrink)
    float deleteTime = 0.0f;     // seconds until removal; 0 means 9, negative never
    float arrivalSpeed = 0.0f;   // world units per second (flying skills)
    float size = 1.0f;           // world units of its picture at scale 1
    AreaDamageDef area;
    bool hasArea = false;        // the template carries an AreaDamage
};

struct SkillTuning {
    SkillDef explosionBullet;    // 16: explosion at each arrow hit
    SkillDef lightning;          // 8: the chain's first object (radius: first search around the character)
    float lightningSparkLife = 0.45f;  // seconds a drawn link stays
    SkillDef fireball;           // 9: the flying ball
    SkillDef fireballBoom;       // 9: its explosion
    SkillDef blackhole;          // 6
    float blackholePullRadius = 1.0f;  // pull area at scale 1, world units
    SkillDef superElectric;      // 13: the discharge around the character
    SkillDef electricBall;       // 19
    SkillDef penetrationArrow;   // 21
    SkillDef thunderRain;        // 22: one strike
    SkillDef flameThrower;       // 23: each part of the flame carries `area`
    int flameParts = 3;          // parts along the flame
    float flameReach = 1.3f;     // world units between parts (at scale 1)
    SkillDef throwingKnife;      // 24
    SkillDef reflect;            // 12
    float bleedingMarkLife = 2.3f;  // 2: seconds the mark stays on a bleeding monster
    float soundSpacing = 0.06f;  // seconds: the same skill sound is not started again sooner

    // The values from data/skills.json, read on first use; defaults for anything missing or malformed.
    static const SkillTuning& Get();
    // Parses `json` over the defaults; unknown keys are ignored, bad values logged and skipped.
    // Refused values (wrong type, out of range, counts below 1) keep their defaults; each problem goes to
    // `problems`, or to the log when that is null.
    static SkillTuning FromJson(const std::string& json, std::vector<DataProblem>* problems = nullptr);
    // Tests: replaces what Get returns.
    static void Override(const SkillTuning& tuning);
    // The built-in values (the same as a missing file gives).
    static SkillTuning Defaults();
};
