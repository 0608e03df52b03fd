/*
 * Holds the balance numbers of the skills: built-in values, overlaid with skills.json and kept in
 * one shared copy. FromJson starts from Defaults and lets ReadSkill overwrite each skill's fields;
 * problems are reported through kReader and do not stop the load. Get fills the shared copy when
 * it is empty and hands out the same one afterwards, while Override puts another set in its place.
 */
#include "runitems/skills/SkillTuning.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "shell/TuningReader.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
using Json = nlohmann::ordered_json;

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. Empty means nothing has been loaded or overridden yet.
std::optional<SkillTuning>& Current() {
    static std::optional<SkillTuning> current;
    return current;
}

const TuningReader kReader("skills.json");

template <class T>
void Read(const Json& obj, const std::string& where, const char* key, T& out) {
    kReader.Read(obj, where, key, out);
}
// Every number of a skill is a radius, a range, a time, a speed or a factor: none can be below 0.
void Read(const Json& obj, const std::string& where, const char* key, float& out) {
    // Being a non-template, this overload wins over the template above for a float, so a float
    // field cannot slip past the range check. Other types take the template.
    kReader.ReadNonNegative(obj, where, key, out);
}
const Json& Section(const Json& root, const std::string& name) { return kReader.Section(root, name); }

void ReadSkill(const Json& root, const std::string& name, SkillDef& d) {
    const Json& s = Section(root, name);
    Read(s, name, "damagePer", d.damagePer);
    Read(s, name, "radius", d.radius);
    Read(s, name, "duration", d.duration);
    Read(s, name, "deleteTime", d.deleteTime);
    Read(s, name, "arrivalSpeed", d.arrivalSpeed);
    Read(s, name, "size", d.size);
    // Without an "area" object the skill keeps the area it came in with, hasArea included.
    if (!s.contains("area")) return;
    const Json& a = Section(s, "area");
    const std::string where = name + ".area";
    AreaDamageDef& ad = d.area;
    d.hasArea = true;
    Read(a, where, "manyHit", ad.manyHit);
    Read(a, where, "hit_Count", ad.hit_Count);
    Read(a, where, "hit_Interval", ad.hit_Interval);
    Read(a, where, "circle", ad.circle);
    Read(a, where, "radius", ad.radius);
    Read(a, where, "rect", ad.rect);
    Read(a, where, "width", ad.width);
    Read(a, where, "height", ad.height);
    Read(a, where, "hasOffset", ad.hasOffset);
    Read(a, where, "IsNotKnuckBack", ad.IsNotKnuckBack);
    // A count of 0 or less is reported and raised to 1, and loading goes on.
    if (ad.hit_Count < 1) {
        kReader.Problem(where, "\"hit_Count\"은(는) 1 이상이어야 합니다");
        ad.hit_Count = 1;
    }
    if (ad.hit_Interval < 0) ad.hit_Interval = 0;
}

AreaDamageDef Circle(float radius, bool knockBack = false) {
    AreaDamageDef a;
    a.circle = true;
    a.radius = radius;
    a.IsNotKnuckBack = knockBack;
    return a;
}
// A circle that hits several times. The lifetimes in Defaults leave room for the pulses: 6 x 0.5 s
// equals the black hole's duration of 3 s, and 16 x 0.35 s = 5.6 s fits the flame thrower's 6 s.
AreaDamageDef Pulses(float radius, int count, float interval) {
    AreaDamageDef a = Circle(radius);
    a.manyHit = true;
    a.hit_Count = count;
    a.hit_Interval = interval;
    return a;
}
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

SkillTuning SkillTuning::Defaults() {
    SkillTuning t;
    // Here and for fireballBoom, blackhole, superElectric and thunderRain the picture is as wide
    // as the hit circle: radius 1.0 goes with size 2.0. Change the two together to keep what is
    // seen and what is hit in step.
    t.explosionBullet = WithArea(Skill(0.3f, 0.5f, 2.0f), Circle(1.0f, true));
    t.lightning = Skill(1.0f, 1.0f, 1.0f);
    t.lightning.radius = 6.0f;
    t.fireball = Skill(1.0f, 3.0f, 0.9f);
    t.fireball.arrivalSpeed = 11.0f;
    t.fireballBoom = WithArea(Skill(1.6f, 0.6f, 3.2f), Circle(1.6f, true));
    t.blackhole = WithArea(Skill(0.25f, 0.0f, 2.0f), Pulses(1.0f, 6, 0.5f));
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
    const TuningReader::Collect collect(problems);
    // With exceptions off, bad JSON comes back as a discarded value. That, or a root that is not
    // an object, is reported and the defaults are returned whole.
    const auto root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        kReader.Problem("(파일 전체)", "JSON 객체가 아닙니다");
        return t;
    }
    ReadSkill(root, "explosionBullet", t.explosionBullet);
    ReadSkill(root, "lightning", t.lightning);
    Read(Section(root, "lightning"), "lightning", "sparkLife", t.lightningSparkLife);
    ReadSkill(root, "fireball", t.fireball);
    ReadSkill(root, "fireballBoom", t.fireballBoom);
    ReadSkill(root, "blackhole", t.blackhole);
    Read(Section(root, "blackhole"), "blackhole", "pullRadius", t.blackholePullRadius);
    ReadSkill(root, "superElectric", t.superElectric);
    ReadSkill(root, "electricBall", t.electricBall);
    ReadSkill(root, "penetrationArrow", t.penetrationArrow);
    ReadSkill(root, "thunderRain", t.thunderRain);
    ReadSkill(root, "flameThrower", t.flameThrower);
    Read(Section(root, "flameThrower"), "flameThrower", "parts", t.flameParts);
    Read(Section(root, "flameThrower"), "flameThrower", "reach", t.flameReach);
    ReadSkill(root, "throwingKnife", t.throwingKnife);
    ReadSkill(root, "reflect", t.reflect);
    Read(Section(root, "bleeding"), "bleeding", "markLife", t.bleedingMarkLife);
    Read(Section(root, "sound"), "sound", "spacing", t.soundSpacing);
    if (t.flameParts < 1) {
        kReader.Problem("flameThrower", "\"parts\"은(는) 1 이상이어야 합니다");
        t.flameParts = 1;
    }
    return t;
}

// The file is looked for at most once: a missing file also fills the copy, so the warning is not
// repeated. An Override made before the first call keeps the file from being read.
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

// Once a copy exists this assigns into the same storage, so a reference taken from Get earlier
// shows the new numbers.
void SkillTuning::Override(const SkillTuning& tuning) { Current() = tuning; }
