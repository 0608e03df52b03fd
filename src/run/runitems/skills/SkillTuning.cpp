/*
 * Supplies the numbers of the skill objects: built-in defaults, overlaid with what skills.json
 * sets, kept as one shared instance. FromJson starts from Defaults and reads one section per skill
 * over it, so a key left out keeps its built-in value. Get fills the shared instance on first use
 * and afterwards returns the same one; Override replaces it. The small builders Skill, Circle,
 * Pulses and WithArea exist to write the default table compactly.
 */
#include "run/runitems/skills/SkillTuning.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "equipment/TuningFile.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
using Json = nlohmann::ordered_json;

// Empty until Get or Override fills it. As a function-local static it is created on first call, so
// it does not depend on the initialisation order of other files.
std::optional<SkillTuning>& Current() {
    static std::optional<SkillTuning> current;
    return current;
}

constexpr const char* kFile = "skills.json";

// Handles the bool and int settings. For a float the compiler prefers the plain overload below
// over this template, so the check for negative values applies to floats without the callers
// choosing it.
template <class T>
void Read(const TuningFile& f, const Json& obj, const std::string& where, const char* key, T& out) {
    f.ReadIn(obj, where, key, out);
}
// Every number of a skill is a radius, a range, a time, a speed or a factor: none can be below 0.
void Read(const TuningFile& f, const Json& obj, const std::string& where, const char* key, float& out) {
    f.ReadNonNegativeIn(obj, where, key, out);
}
const Json& Section(const TuningFile& f, const Json& root, const std::string& name) { return f.SectionIn(root, name); }

void ReadSkill(const TuningFile& f, const Json& root, const std::string& name, SkillDef& d) {
    const Json& s = Section(f, root, name);
    Read(f, s, name, "damagePer", d.damagePer);
    Read(f, s, name, "radius", d.radius);
    Read(f, s, name, "duration", d.duration);
    Read(f, s, name, "deleteTime", d.deleteTime);
    Read(f, s, name, "arrivalSpeed", d.arrivalSpeed);
    Read(f, s, name, "size", d.size);
    // Without an "area" section the default area and hasArea stay as they are; leaving the section
    // out does not remove the area.
    if (!s.contains("area")) return;
    const Json& a = Section(f, s, "area");
    const std::string where = name + ".area";
    AreaDamageDef& ad = d.area;
    d.hasArea = true;
    Read(f, a, where, "manyHit", ad.manyHit);
    Read(f, a, where, "hit_Count", ad.hit_Count);
    Read(f, a, where, "hit_Interval", ad.hit_Interval);
    Read(f, a, where, "circle", ad.circle);
    Read(f, a, where, "radius", ad.radius);
    Read(f, a, where, "rect", ad.rect);
    Read(f, a, where, "width", ad.width);
    Read(f, a, where, "height", ad.height);
    Read(f, a, where, "hasOffset", ad.hasOffset);
    Read(f, a, where, "IsNotKnuckBack", ad.IsNotKnuckBack);
    // A count below 1 becomes 1, not the skill's default: 0 for the black hole gives a single hit
    // instead of six.
    if (ad.hit_Count < 1) {
        f.Problem(where, "\"hit_Count\"은(는) 1 이상이어야 합니다");
        ad.hit_Count = 1;
    }
    if (ad.hit_Interval < 0) ad.hit_Interval = 0;
}

// knockBack goes into IsNotKnuckBack without being inverted, since true in that field means the
// hits do push, as its declaration notes.
AreaDamageDef Circle(float radius, bool knockBack = false) {
    AreaDamageDef a;
    a.circle = true;
    a.radius = radius;
    a.IsNotKnuckBack = knockBack;
    return a;
}
// Repeated hits without knock-back. The last hit comes count - 1 intervals after the first, so
// Pulses(1.0, 6, 0.5) spans 2.5 seconds and the skill has to live at least that long.
AreaDamageDef Pulses(float radius, int count, float interval) {
    AreaDamageDef a = Circle(radius);
    a.manyHit = true;
    a.hit_Count = count;
    a.hit_Interval = interval;
    return a;
}
// Works on copies and sets the area together with hasArea, so the two cannot disagree in the
// defaults.
SkillDef WithArea(SkillDef d, AreaDamageDef a) {
    d.area = a;
    d.hasArea = true;
    return d;
}

// A skill of damage factor `damagePer`, lifetime `deleteTime` and a picture `size` units wide.
SkillDef Skill(float damagePer, float deleteTime, float size) {
    SkillDef d;
    d.damagePer = damagePer;
    d.deleteTime = deleteTime;
    d.size = size;
    return d;
}
}  // namespace

// Values not set here, such as lightningSparkLife, flameParts and soundSpacing, come from the
// member initialisers in the header. For the round bursts the picture size is twice the area
// radius, as in 3.2 for a radius of 1.6, except for the reflect burst.
SkillTuning SkillTuning::Defaults() {
    SkillTuning t;
    t.explosionBullet = WithArea(Skill(0.3f, 0.5f, 2.0f), Circle(1.0f, true));
    t.lightning = Skill(1.0f, 1.0f, 1.0f);
    t.lightning.radius = 6.0f;
    t.fireball = Skill(1.0f, 3.0f, 0.9f);
    t.fireball.arrivalSpeed = 11.0f;
    t.fireballBoom = WithArea(Skill(1.6f, 0.6f, 3.2f), Circle(1.6f, true));
    t.blackhole = WithArea(Skill(0.25f, 0.0f, 2.0f), Pulses(1.0f, 6, 0.5f));
    // The lifetime passed above is 0, so this duration sets the growing and shrinking; the six
    // pulses, spanning 2.5 seconds, fit into it.
    t.blackhole.duration = 3.0f;
    t.superElectric = WithArea(Skill(1.0f, 1.0f, 10.0f), Circle(5.0f, true));
    t.electricBall = WithArea(Skill(0.35f, 1.6f, 1.6f), Pulses(1.3f, 6, 0.25f));
    t.penetrationArrow = Skill(1.0f, 3.0f, 1.4f);
    t.penetrationArrow.arrivalSpeed = 14.0f;
    t.thunderRain = WithArea(Skill(1.8f, 0.8f, 3.6f), Circle(1.8f, true));
    t.flameThrower = WithArea(Skill(0.3f, 6.0f, 1.6f), Pulses(0.9f, 16, 0.35f));
    t.throwingKnife = Skill(1.0f, 6.5f, 0.9f);
    t.throwingKnife.arrivalSpeed = 9.0f;
    t.reflect = WithArea(Skill(1.2f, 0.6f, 1.4f), Circle(1.0f, true));
    return t;
}

SkillTuning SkillTuning::FromJson(const std::string& json, std::vector<DataProblem>* problems) {
    SkillTuning t = Defaults();
    const TuningFile f(kFile, json, problems);
    const Json& root = f.Section("");
    if (json.empty()) f.Problem("(파일 전체)", "JSON 객체가 아닙니다");
    if (root.empty()) return t;
    ReadSkill(f, root, "explosionBullet", t.explosionBullet);
    ReadSkill(f, root, "lightning", t.lightning);
    // Keys that SkillDef has no field for are read separately from the same section, here and for
    // the black hole and the flame.
    Read(f, Section(f, root, "lightning"), "lightning", "sparkLife", t.lightningSparkLife);
    ReadSkill(f, root, "fireball", t.fireball);
    ReadSkill(f, root, "fireballBoom", t.fireballBoom);
    ReadSkill(f, root, "blackhole", t.blackhole);
    Read(f, Section(f, root, "blackhole"), "blackhole", "pullRadius", t.blackholePullRadius);
    ReadSkill(f, root, "superElectric", t.superElectric);
    ReadSkill(f, root, "electricBall", t.electricBall);
    ReadSkill(f, root, "penetrationArrow", t.penetrationArrow);
    ReadSkill(f, root, "thunderRain", t.thunderRain);
    ReadSkill(f, root, "flameThrower", t.flameThrower);
    Read(f, Section(f, root, "flameThrower"), "flameThrower", "parts", t.flameParts);
    Read(f, Section(f, root, "flameThrower"), "flameThrower", "reach", t.flameReach);
    ReadSkill(f, root, "throwingKnife", t.throwingKnife);
    ReadSkill(f, root, "reflect", t.reflect);
    Read(f, Section(f, root, "bleeding"), "bleeding", "markLife", t.bleedingMarkLife);
    Read(f, Section(f, root, "sound"), "sound", "spacing", t.soundSpacing);
    // The flame builder makes one part for each count from 1 to flameParts, so 0 would give a
    // flame with nothing that burns.
    if (t.flameParts < 1) {
        f.Problem("flameThrower", "\"parts\"은(는) 1 이상이어야 합니다");
        t.flameParts = 1;
    }
    return t;
}

// The result is kept even when the file is missing, so the file is tried and the warning logged
// only once. The reference points into the shared instance and shows new values after an Override.
const SkillTuning& SkillTuning::Get() {
    auto& current = Current();
    if (!current) {
        if (auto text = Assets::ReadText("skills.json")) {
            current = FromJson(*text);
        } else {
            LogWarn("skills.json is missing; using the built-in skill values");
            current = Defaults();
        }
    }
    return *current;
}

// Called before the first Get, this also keeps the file from being read at all, because Get then
// finds the instance already filled.
void SkillTuning::Override(const SkillTuning& tuning) { Current() = tuning; }
