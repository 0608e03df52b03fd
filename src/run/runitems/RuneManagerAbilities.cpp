// The ability half of RuneManager: the 24 ability runes, their hooks on the character's events, their
// routines, cooldowns and the skill objects they make. The stat half and the queries are RuneManager.cpp.
//
//  id  rune              kind                 effect with n copies
//   1  berserk           hook onDamaged       attack x (1 + 0.2 n x missing health share), until the next hit
//   2  bleeding          hook onHitEnemy      20 %: 3 ticks of 0.5 (0.8 n + 0.2) x skill damage, 1 s apart
//   3  heal kit          passive              heals +0.2 a copy
//   4  blood suck        hook onHitEnemy      (0.5 n + 0.5) %: heal 1 % of the maximum health
//   5  overload          hook onDamaged       +0.3 n x missing share volleys a second
//   6  black hole        hook onHitEnemy      a black hole of radius 0.4 n + 1.8, every 5 s
//   7  dead shot         hook onHitEnemy      (0.5 n + 0.5) %: a monster that is not a boss dies
//   8  electric          hook onHitEnemy      a chain of 2 n + 1 monsters, every 3.5 s
//   9  fire ball         hook onShoot         n fire balls 0.2 s apart, every 4 s
//  10  healing second    routine              every second (1 + n) x 0.5 x missing share % of the maximum
//  11  evasion           passive              evasion +0.08 a copy
//  12  reflect           hook onDamagedBody   a burst of radius 0.15 n + 0.85, every 1 s
//  13  super electric    hook onDamaged       a discharge of 0.4 n + 1 x skill damage, every 60 s
//  14  giant             passive              maximum health +0.3 x the base health a copy
//  15  add missile       passive              one more arrow a volley a copy
//  16  explosion bullet  hook onHitEnemy      an explosion of radius 0.15 n + 0.85 at every hit
//  17  revive            hook onDie           revive at 20 % health, one copy spent
//  18  god               routine              invulnerable clamp(0.5 n + 0.5, 1, 4) s, then 5 s not
//  19  electric ball     hook onHitEnemy      (5 n + 5) %: an electric ball, at most every 0.2 s
//  20  around arrow      passive object       one orbiting blade a copy, spread evenly
//  21  penetration arrow hook onHitEnemy      a piercing shot of scale 0.2 n + 1, every 3 s
//  22  thunder rain      routine              n strikes 7 units away, every 6 s
//  23  flame thrower     routine              a flame of scale 0.15 n + 0.85, every 3.5 s
//  24  throwing knife    routine              n knives of scale 1 + 0.05 n, every 6 s
// Cooldowns (every "every") are multiplied by the character's skillcool, except the electric ball's.
//
// Index:
// [SECTION] Glue: the character, positions, making skills
// [SECTION] Lifecycle
// [SECTION] Gaining and giving up copies
// [SECTION] Gain and removal operations
// [SECTION] Reactions
// [SECTION] Routines

#include "run/runitems/RuneManager.h"

#include "equipment/PlayerData.h"
#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/EffectPlayer.h"
#include "run/player/AroundArrow.h"
#include "run/player/PlayerController.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/skills/Bleeding.h"
#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillLook.h"
#include "run/runitems/skills/SkillSounds.h"
#include "run/runitems/skills/SkillTemplates.h"
#include "run/runitems/skills/Thunder.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <algorithm>
#include <cmath>

// [SECTION] Glue: the character, positions, making skills ----------------------------------------------------

namespace {
PlayerController* Player() { return PlayerController::instance.Get(); }

// The missing share of health, 0 at full health (1 - current / maximum).
float MissingShare(const PlayerStatus& s) { return s.maxHealth > 0 ? 1.0f - s.currentHealth / s.maxHealth : 0.0f; }

float SkillCool() {
    const PlayerController* p = Player();
    return p ? p->playerStatus.skillcool : 1.0f;
}

// A copy of `prefab` at `at`, its SkillBase (null when the template has none).
SkillBase* Make(const Prefab& prefab, Vector2 at, Transform* parent = nullptr) {
    if (!prefab) return nullptr;
    GameObject* go = GameObject::Instantiate(prefab, at, parent);
    return go ? go->GetComponent<SkillBase>() : nullptr;
}

Transform* PlayerTransform() {
    PlayerController* p = Player();
    return p ? &p->transform() : nullptr;
}

void Burst(EffectLook look, Vector2 at, Color tint = Color::white(), float scale = 1.0f) {
    SkillLook::Burst(static_cast<int>(look), at, tint, scale);
}
}  // namespace

bool RuneManager::RunOver() {
    const StageController* stage = StageController::instance.Get();
    return stage && stage->outcome.ended;
}

void RuneManager::HealFor(int id, float percent) {
    PlayerController* p = Player();
    if (!p) return;
    const float before = p->playerStatus.currentHealth;
    p->HealPer(percent);
    const float restored = std::max(0.0f, p->playerStatus.currentHealth - before);
    AbilityLedger::AddHealed(id, restored);
    if (restored >= 1.0f)
        RunSeams::FloatingText("+" + Numbers::FormatCustom(restored, "0"), p->transform().position(), 3);
}

void RuneManager::ShowAura(Color tint) {
    if (Transform* t = PlayerTransform()) GameObject::Instantiate(SkillTemplates::MakeRuneAura(tint), t->position(), t);
}

void RuneManager::MakeTemplates() {
    if (!boomBullet) boomBullet = SkillTemplates::MakeExplosionBullet();
    if (!lightning) lightning = SkillTemplates::MakeLightning();
    if (!fireball) fireball = SkillTemplates::MakeFireBall();
    if (!blackhole) blackhole = SkillTemplates::MakeBlackHole();
    if (!superElectric) superElectric = SkillTemplates::MakeSuperElectric();
    if (!electricBall) electricBall = SkillTemplates::MakeElectricBall();
    if (!aroundArrow) aroundArrow = SkillTemplates::MakeAroundArrow();
    if (!penetrationArrow) penetrationArrow = SkillTemplates::MakePenetrationArrow();
    if (!thunderRainObj) thunderRainObj = SkillTemplates::MakeThunderRain();
    if (!flameThrower) flameThrower = SkillTemplates::MakeFlameThrower();
    if (!throwingKnife) throwingKnife = SkillTemplates::MakeThrowingKnife();
    if (!reflectObj) reflectObj = SkillTemplates::MakeReflect();
    if (!bleedingMark) bleedingMark = SkillTemplates::MakeBleedingMark();
    if (!deadShotMark) deadShotMark = SkillTemplates::MakeDeadShotMark();
}

// [SECTION] Lifecycle ----------------------------------------------------------------------------------------

void RuneManager::Awake() {
    instance = this;
    runes.clear();
    ablityRunes.clear();
    fireballCool = blackholeCool = lightningCool = electricCool = electricBallCool = 0;
    penetrationCool = thunderRainCool = flameThrowerCool = throwingKnifeCool = reflectCool = 0;
    AbilityLedger::Reset();
    MakeTemplates();
}

void RuneManager::Update() {
    const float dt = Time::deltaTime();
    for (float* cool : {&fireballCool, &blackholeCool, &lightningCool, &electricCool, &electricBallCool,
                        &penetrationCool, &thunderRainCool, &flameThrowerCool, &throwingKnifeCool, &reflectCool})
        *cool -= dt;
    RefreshShares();
}

void RuneManager::OnDestroy() {
    // The berserk bonus lives in the persistent record's attack power; it must not outlast the run.
    if (berserkActive_) RunSeams::Data().RefreshAttackDamage();
    berserkActive_ = false;
    if (instance == this) instance.Reset();
}

void RuneManager::RefreshShares() {
    const PlayerController* p = Player();
    if (!p) return;
    const PlayerStatus& s = p->playerStatus;
    const double kit = s.healEfficiency > 0 ? 0.2 * N(3) / s.healEfficiency : 0.0;
    const double evasion = std::clamp(s.evasion, 0.0f, 0.5f);
    const double ours = std::min(0.08 * N(11), evasion);
    AbilityLedger::SetShares(kit, evasion > 0 ? ours / evasion : 0.0);
}

// [SECTION] Gaining and giving up copies ---------------------------------------------------------------------

void RuneManager::GetAbilityRune(int id) {
    auto it = ablityRunes.find(id);
    const bool isFirst = it == ablityRunes.end();
    if (isFirst) ablityRunes[id] = 1;
    else ++it->second;
    if (!HasAbility(id)) LogDebug("입력해라");
    AbilityLedger::SetCopies(id, N(id));
    ApplyAbilityGain(id, isFirst);
}

void RuneManager::RemoveAbilityRune(int id, int num) {
    auto it = ablityRunes.find(id);
    if (it == ablityRunes.end()) {
        // Nothing was held, so nothing is given up and no removal runs.
        LogDebug("버그");
        if (!HasAbility(id)) LogDebug("입력해라");
        return;
    }
    it->second -= num;
    if (!HasAbility(id)) LogDebug("입력해라");
    const int left = it->second;
    for (int i = 0; i < num; ++i) ApplyAbilityRemoval(id, left);
    if (auto again = ablityRunes.find(id); again != ablityRunes.end() && again->second <= 0) ablityRunes.erase(again);
    AbilityLedger::SetCopies(id, N(id));
}

void RuneManager::ApplyAbilityGain(int id, bool isFirst) {
    switch (id) {
        case 1: AddAbilityBerserk(isFirst); break;
        case 2: AddAbilityBleeding(); break;
        case 3: AddAbilityHealKit(); break;
        case 4: AddAbilityBloodSuck(isFirst); break;
        case 5: AddAbilityOverload(isFirst); break;
        case 6: AddAbilityBlackHole(); break;
        case 7: AddAbilityDeadShot(); break;
        case 8: AddAbilityElectric(); break;
        case 9: AddAbilityFireBall(); break;
        case 10: AddAbilityHealingSecond(); break;
        case 11: AddAbilityEvasion(); break;
        case 12: AddAbilityReflect(); break;
        case 13: AddAbilitySuperElectric(); break;
        case 14: AddAbilityGiant(); break;
        case 15: AddAbilityAddMissile(); break;
        case 16: AddAbilityExplosionBullet(isFirst); break;
        case 17: AddAbilityRevive(); break;
        case 18: AddAbilityGod(); break;
        case 19: AddAbilityElectricBall(); break;
        case 20: AddAroundArrow(); break;
        case 21: AddAbilityPenetrationArrow(); break;
        case 22: AddAbilityThunderRain(); break;
        case 23: AddAbilityFlameThrower(); break;
        case 24: AddAbilityThrowingKnife(); break;
        default: break;
    }
}

void RuneManager::ApplyAbilityRemoval(int id, int left) {
    switch (id) {
        case 1: RemoveAbilityBerserk(left); break;
        case 2: RemoveAbilityBleeding(); break;
        case 3: RemoveAbilityHealKit(); break;
        case 4: RemoveAbilityBloodSuck(left); break;
        case 5: RemoveAbilityOverload(left); break;
        case 6: RemoveAbilityBlackHole(left); break;
        case 7: RemoveAbilityDeadShot(); break;
        case 8: RemoveAbilityElectric(left); break;
        case 9: RemoveAbilityFireBall(left); break;
        case 10: RemoveAbilityHealingSecond(); break;
        case 11: RemoveAbilityEvasion(); break;
        case 12: RemoveAbilityReflect(left); break;
        case 13: RemoveAbilitySuperElectric(left); break;
        case 14: RemoveAbilityGiant(); break;
        case 15: RemoveAbilityAddMissile(); break;
        case 16: RemoveAbilityExplosionBullet(left); break;
        case 17: RemoveAbilityRevive(); break;
        case 18: RemoveAbilityGod(); break;
        case 19: RemoveAbilityElectricBall(left); break;
        case 20: RemoveAroundArrow(); break;
        case 21: RemoveAbilityPenetrationArrow(left); break;
        case 22: RemoveAbilityThunderRain(); break;
        case 23: RemoveAbilityFlameThrower(); break;
        case 24: RemoveAbilityThrowingKnife(); break;
        default: break;
    }
}

// [SECTION] Gain and removal operations ----------------------------------------------------------------------
// Hooks: the first copy adds one (runes 1, 4, 5, 16 by isFirst; the others when the count is exactly 1), the
// removal that leaves no copy takes it off again. Event::Remove takes off the handler this manager added.

void RuneManager::AddAbilityBerserk(bool isFirst) {
    if (PlayerController* p = Player(); p && isFirst) p->onDamaged.Add(this, &RuneManager::RefreshDamage);
}
void RuneManager::RemoveAbilityBerserk(int num) {
    if (num > 0) return;
    if (PlayerController* p = Player()) p->onDamaged.Remove(this, &RuneManager::RefreshDamage);
    // The bonus came with the rune; with the last copy gone the attack power is the equipment's again.
    if (berserkActive_) RunSeams::Data().RefreshAttackDamage();
    berserkActive_ = false;
}

void RuneManager::AddAbilityBleeding() {
    if (PlayerController* p = Player(); p && N(2) == 1) p->onHitEnemy.Add(this, &RuneManager::BleedingMonster);
}
void RuneManager::RemoveAbilityBleeding() {
    if (PlayerController* p = Player(); p && N(2) <= 0) p->onHitEnemy.Remove(this, &RuneManager::BleedingMonster);
}

void RuneManager::AddAbilityHealKit() {
    if (PlayerController* p = Player()) {
        p->playerStatus.healEfficiency += 0.2f;
        AbilityLedger::AddExtra(3, "healEfficiencyAdded", 0.2);
        Burst(EffectLook::Heal, p->transform().position());
        SkillLook::PlaySound(SkillSounds::Heal);
    }
    RefreshShares();
}
void RuneManager::RemoveAbilityHealKit() {
    if (PlayerController* p = Player()) p->playerStatus.healEfficiency -= 0.2f;
    AbilityLedger::AddExtra(3, "healEfficiencyAdded", -0.2);
    RefreshShares();
}

void RuneManager::AddAbilityBloodSuck(bool isFirst) {
    if (PlayerController* p = Player(); p && isFirst) p->onHitEnemy.Add(this, &RuneManager::KillHeal);
}
void RuneManager::RemoveAbilityBloodSuck(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onHitEnemy.Remove(this, &RuneManager::KillHeal);
}

void RuneManager::AddAbilityOverload(bool isFirst) {
    if (PlayerController* p = Player(); p && isFirst) p->onDamaged.Add(this, &RuneManager::RefreshAttackSpeed);
    RefreshAttackSpeed();
}
void RuneManager::RemoveAbilityOverload(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onDamaged.Remove(this, &RuneManager::RefreshAttackSpeed);
    RefreshAttackSpeed();
}

void RuneManager::AddAbilityBlackHole() {
    if (PlayerController* p = Player(); p && N(6) == 1) p->onHitEnemy.Add(this, &RuneManager::InstantBlackHole);
}
void RuneManager::RemoveAbilityBlackHole(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onHitEnemy.Remove(this, &RuneManager::InstantBlackHole);
}

void RuneManager::AddAbilityDeadShot() {
    if (PlayerController* p = Player(); p && N(7) == 1) p->onHitEnemy.Add(this, &RuneManager::DeadShotHit);
}
void RuneManager::RemoveAbilityDeadShot() {
    if (PlayerController* p = Player(); p && N(7) <= 0) p->onHitEnemy.Remove(this, &RuneManager::DeadShotHit);
}

void RuneManager::AddAbilityElectric() {
    if (PlayerController* p = Player(); p && N(8) == 1) p->onHitEnemy.Add(this, &RuneManager::InstantLightning);
}
void RuneManager::RemoveAbilityElectric(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onHitEnemy.Remove(this, &RuneManager::InstantLightning);
}

void RuneManager::AddAbilityFireBall() {
    if (PlayerController* p = Player(); p && N(9) == 1) p->onShoot.Add(this, &RuneManager::InstantFireBall);
}
void RuneManager::RemoveAbilityFireBall(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onShoot.Remove(this, &RuneManager::InstantFireBall);
}

// A routine of a rune given up and gained again before it noticed is still running: it carries on, and no
// second one starts (two would double the effect).
void RuneManager::AddAbilityHealingSecond() {
    if (N(10) == 1 && !healRoutine_.IsRunning()) healRoutine_ = StartCoroutine(HealSecond());
}
void RuneManager::RemoveAbilityHealingSecond() {}  // the routine ends by itself

void RuneManager::AddAbilityEvasion() {
    if (PlayerController* p = Player()) {
        p->playerStatus.evasion += 0.08f;
        Burst(EffectLook::MagicBurst, p->transform().position(), Color::Rgb8(170, 255, 220));
        SkillLook::PlaySound(SkillSounds::Dodge);
    }
    RefreshShares();
}
void RuneManager::RemoveAbilityEvasion() {
    if (PlayerController* p = Player()) p->playerStatus.evasion -= 0.08f;
    RefreshShares();
}

void RuneManager::AddAbilityReflect() {
    if (PlayerController* p = Player(); p && N(12) == 1) p->onDamagedBody.Add(this, &RuneManager::ReflectDamage);
}
void RuneManager::RemoveAbilityReflect(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onDamagedBody.Remove(this, &RuneManager::ReflectDamage);
}

void RuneManager::AddAbilitySuperElectric() {
    // Every new copy makes the discharge ready on the next frame.
    electricCool = 0;
    if (PlayerController* p = Player(); p && N(13) == 1) p->onDamaged.Add(this, &RuneManager::InstantSuperElectric);
}
void RuneManager::RemoveAbilitySuperElectric(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onDamaged.Remove(this, &RuneManager::InstantSuperElectric);
}

void RuneManager::AddAbilityGiant() {
    PlayerController* p = Player();
    if (!p) return;
    const float a = 0.3f * RunSeams::Data().health;
    PlayerStatus& s = p->playerStatus;
    s.maxHealth += a;
    s.currentHealth = std::min(s.currentHealth + a, s.maxHealth);
    p->HealPer(0);  // restores 1 point and redraws the health bar
    AbilityLedger::AddExtra(14, "healthAdded", a);
    Burst(EffectLook::UpgradeSuccess, p->transform().position(), Color::Rgb8(255, 120, 90), 1.2f);
    SkillLook::PlaySound(SkillSounds::Giant);
}
void RuneManager::RemoveAbilityGiant() {
    PlayerController* p = Player();
    if (!p) return;
    const float a = 0.3f * RunSeams::Data().health;
    PlayerStatus& s = p->playerStatus;
    s.maxHealth -= a;
    s.currentHealth = std::min(s.currentHealth, s.maxHealth);
    p->HealPer(0);
    AbilityLedger::AddExtra(14, "healthAdded", -a);
}

void RuneManager::AddAbilityAddMissile() {
    PlayerController* p = Player();
    if (!p) return;
    p->playerStatus.shootNum += 1;
    if (N(15) == 1) p->onShoot.Add(this, &RuneManager::CountVolley);
    Burst(EffectLook::UpgradeSuccess, p->transform().position(), Color::Rgb8(255, 230, 140));
    SkillLook::PlaySound(SkillSounds::Volley);
}
void RuneManager::RemoveAbilityAddMissile() {
    PlayerController* p = Player();
    if (!p) return;
    p->playerStatus.shootNum -= 1;
    if (N(15) <= 0) p->onShoot.Remove(this, &RuneManager::CountVolley);
}
void RuneManager::CountVolley() { AbilityLedger::AddExtra(15, "extraArrows", std::max(0, N(15))); }

void RuneManager::AddAbilityExplosionBullet(bool isFirst) {
    if (PlayerController* p = Player(); p && isFirst) p->onHitEnemy.Add(this, &RuneManager::InstantExplosionBullet);
}
void RuneManager::RemoveAbilityExplosionBullet(int num) {
    if (PlayerController* p = Player(); p && num <= 0)
        p->onHitEnemy.Remove(this, &RuneManager::InstantExplosionBullet);
}

void RuneManager::AddAbilityRevive() {
    if (PlayerController* p = Player(); p && N(17) == 1) p->onDie.Add(this, &RuneManager::ReviveAndRemove);
}
void RuneManager::RemoveAbilityRevive() {
    if (PlayerController* p = Player(); p && N(17) <= 0) p->onDie.Remove(this, &RuneManager::ReviveAndRemove);
}

void RuneManager::AddAbilityGod() {
    if (N(18) == 1 && !godRoutine_.IsRunning()) godRoutine_ = StartCoroutine(GodMode());
}
void RuneManager::RemoveAbilityGod() {}  // the routine ends by itself

void RuneManager::AddAbilityElectricBall() {
    if (PlayerController* p = Player(); p && N(19) == 1) p->onHitEnemy.Add(this, &RuneManager::InstantElectricBall);
}
void RuneManager::RemoveAbilityElectricBall(int num) {
    if (PlayerController* p = Player(); p && num <= 0) p->onHitEnemy.Remove(this, &RuneManager::InstantElectricBall);
}

void RuneManager::SpreadAroundArrows(const GameObject* leaving) {
    PlayerController* p = Player();
    if (!p) return;
    std::vector<AroundArrow*> arrows;
    for (Transform* child : p->transform().children()) {
        GameObject* go = child->gameObject();
        if (go == leaving || go->IsDestroyed()) continue;
        if (AroundArrow* a = go->GetComponent<AroundArrow>()) arrows.push_back(a);
    }
    const float count = static_cast<float>(arrows.size());
    for (size_t i = 0; i < arrows.size(); ++i) arrows[i]->runningTime = 6.28f / count * static_cast<float>(i);
}

void RuneManager::AddAroundArrow() {
    PlayerController* p = Player();
    if (!p) return;
    Make(aroundArrow, p->transform().position(), &p->transform());
    SpreadAroundArrows(nullptr);
    AbilityLedger::Activate(20);
}
void RuneManager::RemoveAroundArrow() {
    PlayerController* p = Player();
    if (!p) return;
    for (Transform* child : p->transform().children()) {
        GameObject* go = child->gameObject();
        if (go->IsDestroyed() || !go->GetComponent<AroundArrow>()) continue;
        GameObject::Destroy(go);
        SpreadAroundArrows(go);
        return;
    }
}

void RuneManager::AddAbilityPenetrationArrow() {
    if (PlayerController* p = Player(); p && N(21) == 1)
        p->onHitEnemy.Add(this, &RuneManager::InstantPenetrationArrow);
}
void RuneManager::RemoveAbilityPenetrationArrow(int num) {
    if (PlayerController* p = Player(); p && num <= 0)
        p->onHitEnemy.Remove(this, &RuneManager::InstantPenetrationArrow);
}

void RuneManager::AddAbilityThunderRain() {
    if (N(22) == 1 && !thunderRoutine_.IsRunning()) thunderRoutine_ = StartCoroutine(ThunderRainCoroutine());
}
void RuneManager::RemoveAbilityThunderRain() {}

void RuneManager::AddAbilityFlameThrower() {
    if (N(23) == 1 && !flameRoutine_.IsRunning()) flameRoutine_ = StartCoroutine(FlameThrowerCoroutine());
}
void RuneManager::RemoveAbilityFlameThrower() {}

void RuneManager::AddAbilityThrowingKnife() {
    if (N(24) == 1 && !knifeRoutine_.IsRunning()) knifeRoutine_ = StartCoroutine(ThrowingKnifeCoroutine());
}
void RuneManager::RemoveAbilityThrowingKnife() {}

// [SECTION] Reactions ----------------------------------------------------------------------------------------

void RuneManager::RefreshDamage() {
    PlayerController* p = Player();
    if (!p) return;
    PlayerData& data = RunSeams::Data();
    data.RefreshAttackDamage();
    const float multiplier = static_cast<float>(N(1)) * 0.2f * MissingShare(p->playerStatus) + 1.0f;
    data.maxAttackPower *= multiplier;
    data.minAttackPower = std::floor(0.9f * data.maxAttackPower);
    berserkActive_ = true;
    if (multiplier > 1.0f) {
        AbilityLedger::Activate(1);
        AbilityLedger::MaxExtra(1, "bestAttackMultiplier", multiplier);
        ShowAura(Color::Rgb8(255, 70, 60));
        SkillLook::PlaySound(SkillSounds::Berserk);
    }
}

void RuneManager::BleedingMonster(Monster& m) {
    if (Random::value() < 0.2f) StartCoroutine(BleedingTimer(Ref<Monster>(&m)));
}

void RuneManager::KillHeal(Monster& /*m*/) {
    const float n = static_cast<float>(N(4));
    if (Random::value() < 0.005f * n + 0.005f) {
        AbilityLedger::Activate(4);
        HealFor(4, 1.0f);
        if (PlayerController* p = Player()) Burst(EffectLook::Heal, p->transform().position(), Color::Rgb8(255, 90, 110));
        SkillLook::PlaySound(SkillSounds::BloodSuck);
    }
}

void RuneManager::RefreshAttackSpeed() {
    PlayerController* p = Player();
    if (!p) return;
    const float extra = static_cast<float>(N(5)) * 0.3f * MissingShare(p->playerStatus);
    const bool rose = extra > p->playerStatus.plusAttack + 1e-4f;
    p->playerStatus.RefreshAttackSpeedOverload(extra);
    if (extra > 0.0f) {
        AbilityLedger::Activate(5);
        AbilityLedger::MaxExtra(5, "bestExtraVolleysPerSecond", extra);
    }
    if (rose) {
        ShowAura(Color::Rgb8(255, 170, 40));
        SkillLook::PlaySound(SkillSounds::Overload);
    }
}

void RuneManager::InstantBlackHole(Monster& mon) {
    if (blackholeCool >= 0) return;
    if (SkillBase* hole = Make(blackhole, PlayerController::PositionOf(mon))) hole->radius = 0.4f * N(6) + 1.8f;
    blackholeCool = 5.0f * SkillCool();
    AbilityLedger::Activate(6);
}

void RuneManager::DeadShotHit(Monster& m) {
    const float n = static_cast<float>(N(7));
    if (Random::value() <= 0.005f * n + 0.005f && !m.isBoss) {
        const Vector2 at = PlayerController::PositionOf(m);
        {
            DamageScope scope(DamageSource::DeadShot);
            m.GetDamage(static_cast<float>(m.maxHealth), true);
        }
        Make(deadShotMark, at + Vector2(0.0f, 0.7f));
        AbilityLedger::Activate(7);
    }
}

void RuneManager::InstantLightning(Monster& mon) {
    if (lightningCool >= 0) return;
    if (SkillBase* s = Make(lightning, PlayerController::PositionOf(mon)))
        if (auto* t = dynamic_cast<Thunder*>(s)) t->count = 2 * N(8) + 1;
    lightningCool = 3.5f * SkillCool();
    AbilityLedger::Activate(8);
}

void RuneManager::InstantFireBall() {
    if (fireballCool >= 0) return;
    StartCoroutine(FireballTimer());
    fireballCool = 4.0f * SkillCool();
}

void RuneManager::ReflectDamage() {
    if (reflectCool >= 0) return;
    reflectCool = SkillCool();
    Transform* t = PlayerTransform();
    if (!t) return;
    if (SkillBase* burst = Make(reflectObj, t->position(), t)) burst->radius = 0.15f * N(12) + 0.85f;
    AbilityLedger::Activate(12);
}

void RuneManager::InstantSuperElectric() {
    if (electricCool >= 0) return;
    electricCool = 60.0f * SkillCool();
    if (SkillBase* s = Make(superElectric, {})) s->damagePer = 0.4f * N(13) + 1.0f;
    AbilityLedger::Activate(13);
}

void RuneManager::InstantExplosionBullet(Monster& mon) {
    const float n = static_cast<float>(N(16));
    SkillBase* boom = Make(boomBullet, PlayerController::PositionOf(mon));
    if (!boom) return;
    boom->ScaleUp(0.15f * n + 0.85f);
    boom->damagePer += 0.1f * n;
    boom->radius = 0.15f * n + 0.85f;
    AbilityLedger::Activate(16);
}

void RuneManager::ReviveAndRemove() {
    PlayerController* p = Player();
    if (!p) return;
    const PlayerStatus& s = p->playerStatus;
    if (s.maxHealth > 0 && s.currentHealth / s.maxHealth > 0) return;
    p->Revive();
    p->SetHealth(20);
    auto it = ablityRunes.find(17);
    const int left = it != ablityRunes.end() ? --it->second : 0;  // the id stays, at 0
    if (ItemSelectManager* items = ItemSelectManager::instance.Get()) items->UpdateImage(false, 17, left);
    RemoveAbilityRevive();
    AbilityLedger::SetCopies(17, left);
    AbilityLedger::Activate(17);
    AbilityLedger::AddExtra(17, "revives", 1);
    AbilityLedger::AddHealed(17, p->playerStatus.currentHealth);
    Burst(EffectLook::LevelUp, p->transform().position(), Color::Rgb8(255, 240, 170), 1.2f);
}

void RuneManager::InstantElectricBall(Monster& mon) {
    const float n = static_cast<float>(N(19));
    if (Random::value() < 0.05f * n + 0.05f && electricBallCool < 0) {
        Make(electricBall, PlayerController::PositionOf(mon));
        electricBallCool = 0.2f;  // seconds, whatever the skill cooldown
        AbilityLedger::Activate(19);
    }
}

void RuneManager::InstantPenetrationArrow(Monster& /*mon*/) {
    if (penetrationCool >= 0) return;
    if (SkillBase* shot = Make(penetrationArrow, {})) shot->ScaleUp(0.2f * N(21) + 1.0f);
    penetrationCool = 3.0f * SkillCool();
    AbilityLedger::Activate(21);
}

// [SECTION] Routines -----------------------------------------------------------------------------------------
// Hosted by this manager, so they end with the run screen; each also ends once the run is over. All waits
// are game time.

Routine RuneManager::GodMode() {
    for (;;) {
        const int n = N(18);
        // The copies are gone, or the run ended (a clear leaves the character invulnerable for good).
        if (n <= 0 || RunOver()) co_return;
        PlayerController* p = Player();
        const float window = std::clamp(0.5f * static_cast<float>(n) + 0.5f, 1.0f, 4.0f);
        if (p) {
            p->SetSuperArmor(true);
            godBlockedAtStart_ = AbilityLedger::Blocked();
            SkillLook::PlaySound(SkillSounds::God);
            AbilityLedger::Activate(18);
        }
        co_await WaitForSeconds(window);
        if (RunOver()) co_return;
        if (PlayerController* q = Player()) {
            q->SetSuperArmor(false);
            AbilityLedger::AddExtra(18, "invulnerableSeconds", window);
            AbilityLedger::AddExtra(18, "blockedHits", AbilityLedger::Blocked() - godBlockedAtStart_);
        }
        co_await WaitForSeconds(5.0f);
    }
}

Routine RuneManager::FireballTimer() {
    const int n = N(9);
    if (n > 0) AbilityLedger::Activate(9);
    for (int i = 0; i < n; ++i) {
        if (RunOver()) co_return;
        Make(fireball, {});
        co_await WaitForSeconds(0.2f);
    }
}

Routine RuneManager::BleedingTimer(Ref<Monster> m) {
    const int n = N(2);
    AbilityLedger::Activate(2);
    if (m) {
        if (bleedingMark)
            if (GameObject* mark = GameObject::Instantiate(bleedingMark, PlayerController::PositionOf(*m)))
                if (auto* b = mark->GetComponent<Bleeding>()) b->target = m;
        SkillLook::PlaySound(SkillSounds::Bleed);
    }
    for (int tick = 0; tick < 3; ++tick) {
        if (!m || RunOver()) co_return;
        if (PlayerController* p = Player()) {
            DamageScope scope(DamageSource::Bleeding);
            m->GetDamage(p->GetSkillDPS() * 0.5f * (0.8f * static_cast<float>(n) + 0.2f), true);
        }
        if (tick < 2) co_await WaitForSeconds(1.0f);
    }
}

Routine RuneManager::HealSecond() {
    for (;;) {
        if (RunOver()) co_return;
        const int n = N(10);
        if (PlayerController* p = Player()) {
            const float x = 0.5f * MissingShare(p->playerStatus);
            HealFor(10, x + x * static_cast<float>(n));
            if (x > 0 && n > 0) AbilityLedger::Activate(10);
        }
        co_await WaitForSeconds(1.0f);
        if (n <= 0 && N(10) <= 0) co_return;
    }
}

Routine RuneManager::ThunderRainCoroutine() {
    int n = N(22);
    for (;;) {
        if (n <= 0) n = N(22);  // gained again while this routine waited
        if (n <= 0 || RunOver()) co_return;
        if (thunderRainCool >= 0) {
            co_await WaitForSeconds(thunderRainCool);
            continue;
        }
        n = N(22);
        if (n > 0) AbilityLedger::Activate(22);
        for (int i = 0; i < n; ++i) {
            const float a = Random::Range(0.0f, 6.28f);
            const Vector2 at = PlayerController::Position() + Vector2(std::cos(a), std::sin(a)) * 7.0f;
            if (SkillBase* strike = Make(thunderRainObj, at)) strike->ScaleUp(1.0f + 0.05f * static_cast<float>(n));
            if (i + 1 < n) co_await WaitForSeconds(0.2f);
        }
        thunderRainCool = 6.0f * SkillCool();
        co_await WaitForSeconds(thunderRainCool);
    }
}

Routine RuneManager::FlameThrowerCoroutine() {
    int n = N(23);
    for (;;) {
        if (n <= 0) n = N(23);
        if (n <= 0 || RunOver()) co_return;
        if (flameThrowerCool < 0) {
            n = N(23);
            // A flame made after the last copy was given up would outlive the rune.
            if (n <= 0) co_return;
            if (Transform* t = PlayerTransform())
                if (SkillBase* flame = Make(flameThrower, t->position(), t))
                    flame->ScaleUp(0.15f * static_cast<float>(n) + 0.85f);
            flameThrowerCool = 3.5f * SkillCool();
            AbilityLedger::Activate(23);
        }
        co_await WaitForSeconds(flameThrowerCool);
    }
}

Routine RuneManager::ThrowingKnifeCoroutine() {
    int n = N(24);
    for (;;) {
        if (n <= 0) n = N(24);
        if (n <= 0 || RunOver()) co_return;
        if (throwingKnifeCool < 0) {
            n = N(24);
            throwingKnifeCool = 6.0f * SkillCool();
            StartCoroutine(InstantKnife(n));
            if (n > 0) AbilityLedger::Activate(24);
        }
        co_await WaitForSeconds(throwingKnifeCool);
    }
}

Routine RuneManager::InstantKnife(int num) {
    const float scale = 1.0f + 0.05f * static_cast<float>(num);
    for (int i = 0; i < num; ++i) {
        if (RunOver()) co_return;
        if (throwingKnife)
            if (GameObject* knife = GameObject::Instantiate(throwingKnife, {})) knife->transform().SetLocalScale({scale, scale});
        if (i + 1 < num) co_await WaitForSeconds(0.3f);
    }
}
