/*
 * Holds the numbers the boss fight is built from and serves them through one lazily filled value.
 * The constructor sets the code's defaults, FromJson lays the file's values over them key by key,
 * and Get keeps the result for later calls. A key that is absent or refused leaves the default
 * standing. The boss sections come from the BossKinds registry, so the kinds must have registered
 * before a BossTuning is built.
 */
#include "run/bosses/BossTuning.h"

#include "run/bosses/BossKinds.h"

#include "platform/core/Assets.h"
#include "platform/render/SpriteFactory.h"
#include "equipment/TuningFile.h"

#include <optional>

namespace {
// Empty until the first Get or Override. As a function-local static it is constructed on first
// use, whatever the initialisation order of other source files.
std::optional<BossTuning>& Current() {
    static std::optional<BossTuning> current;
    return current;
}

// Leaves damage and maxRange at the struct's defaults, 1 and 26; a shot that differs sets them
// afterwards, as heavy does with damage 2.
BossTuning::Shot MakeShot(const char* sprite, float size, float radius, float speed, int prewarm = 0) {
    BossTuning::Shot s;
    s.sprite = sprite;
    s.size = size;
    s.colliderRadius = radius;
    s.arrivalSpeed = speed;
    s.prewarm = prewarm;
    return s;
}

void ReadShot(const TuningFile& f, const char* section, BossTuning::Shot& s) {
    // Read into a copy, so a picture name the game lacks is reported without replacing the
    // default. With no resolver installed the name cannot be checked and is taken as written.
    std::string sprite = s.sprite;
    if (f.Read(section, "sprite", sprite)) {
        if (SpriteFactory::HasResolver() && !SpriteFactory::Knows(sprite))
            f.Problem(std::string(section) + ".sprite", "그림 \"" + sprite + "\"은(는) 게임에 없는 그림입니다");
        else
            s.sprite = sprite;
    }
    f.ReadAtLeast(section, "size", 0.05f, s.size);
    f.ReadAtLeast(section, "colliderRadius", 0.01f, s.colliderRadius);
    f.ReadAtLeast(section, "arrivalSpeed", 0.0f, s.arrivalSpeed);
    f.ReadAtLeast(section, "damage", 0.0f, s.damage);
    f.ReadAtLeast(section, "maxRange", 1.0f, s.maxRange);
    f.ReadAtLeast(section, "prewarm", 0, s.prewarm);
}
}  // namespace

BossTuning::BossTuning() {
    enemyFire = MakeShot("Images/Projectiles/Shot_0", 0.5f, 0.2f, 5.0f, 48);
    bossFire = MakeShot("Images/Projectiles/Pattern", 0.55f, 0.22f, 4.4f, 160);
    stopArrow = MakeShot("Images/Projectiles/Brake", 0.55f, 0.22f, 5.0f);
    zigZagArrow = MakeShot("Images/Projectiles/ZigZag", 0.7f, 0.22f, 6.0f);
    splitArrow = MakeShot("Images/Projectiles/Split", 0.8f, 0.3f, 5.0f);
    fragment = MakeShot("Images/Projectiles/Fragment", 0.4f, 0.16f, 7.5f);
    stone = MakeShot("Images/Projectiles/Stone", 0.8f, 0.32f, 6.0f);
    missile = MakeShot("Images/Projectiles/Missile", 0.9f, 0.22f, 9.0f);
    heavy = MakeShot("Images/Projectiles/Heavy", 1.7f, 0.7f, 3.0f);
    heavy.damage = 2.0f;
    bomb = MakeShot("Images/Projectiles/Bomb", 0.8f, 0.3f, 1.0f);
    // Copies the defaults of the kinds registered at this moment; one registered later is missing
    // from this object.
    for (const auto& [name, kind] : BossKinds::All()) bosses.emplace(name, kind.defaults);
}

BossTuning BossTuning::FromJson(const std::string& json, std::vector<DataProblem>* problems) {
    BossTuning t;
    const TuningFile f(kFileName, json, problems);
    ReadShot(f, "enemyFire", t.enemyFire);
    ReadShot(f, "bossFire", t.bossFire);
    f.ReadAtLeast("monsterShot", "range", 0.0f, t.shooterRange);
    f.ReadAtLeast("monsterShot", "windUp", 0.0f, t.shooterWindUp);
    ReadShot(f, "stopArrow", t.stopArrow);
    f.ReadAtLeast("stopArrow", "stopSec", 0.01f, t.stopSec);
    f.ReadAtLeast("stopArrow", "termSec", 0.01f, t.termSec);
    ReadShot(f, "zigZagArrow", t.zigZagArrow);
    f.ReadAtLeast("zigZagArrow", "speed", 0.05f, t.zigZagSpeed);
    ReadShot(f, "splitArrow", t.splitArrow);
    ReadShot(f, "fragment", t.fragment);
    ReadShot(f, "stone", t.stone);
    ReadShot(f, "missile", t.missile);
    f.Read("missile", "heading", t.missileHeading);
    ReadShot(f, "heavy", t.heavy);
    f.Read("heavy", "heading", t.heavyHeading);
    ReadShot(f, "bomb", t.bomb);
    f.Read("bomb", "heading", t.bombHeading);
    f.ReadAtLeast("bomb", "boomTime", 0.05f, t.boomTime);
    f.ReadAtLeast("bomb", "explosionRadius", 0.1f, t.explosionRadius);
    f.ReadAtLeast("bomb", "explosionLife", 0.05f, t.explosionLife);
    // Goes over the registered bosses, not the file's sections, so a section alone cannot add a
    // boss.
    for (auto& [name, b] : t.bosses) {
        const char* s = name.c_str();
        f.Read(s, "displayName", b.displayName);
        f.ReadAtLeast(s, "patternCool", 0.0f, b.patternCool);
        f.ReadAtLeast(s, "plusSpeed", 0.0f, b.plusSpeed);
        f.ReadAtLeast(s, "size", 0.1f, b.size);
        f.ReadAtLeast(s, "colliderRadius", 0.05f, b.colliderRadius);
        f.ReadAtLeast(s, "windUp", 0.0f, b.windUp);
    }
    f.ReadAtLeast("demonWeapons", "length", 0.1f, t.weaponLength);
    f.ReadAtLeast("demonWeapons", "width", 0.05f, t.weaponWidth);
    f.ReadAtLeast("arena", "width", 4.0f, t.arenaWidth);
    f.ReadAtLeast("arena", "height", 4.0f, t.arenaHeight);
    f.ReadAtLeast("arena", "wallThickness", 0.1f, t.wallThickness);
    return t;
}

// The result points into this object's map and must not outlive it.
const BossTuning::Boss* BossTuning::Find(const std::string& name) const {
    const auto it = bosses.find(name);
    return it == bosses.end() ? nullptr : &it->second;
}

// When the file has no text to give, the plain defaults are stored and the file is not tried again
// on later calls.
const BossTuning& BossTuning::Get() {
    if (!Current()) {
        const auto text = Assets::ReadText(kFileName);
        Current() = text ? FromJson(*text) : BossTuning{};
    }
    return *Current();
}

// Set before the first Get, this keeps the file from being read at all.
void BossTuning::Override(const BossTuning& tuning) { Current() = tuning; }
