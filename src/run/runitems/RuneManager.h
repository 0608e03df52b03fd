#pragma once
// The keeper of the runes the player holds in the current run: how many copies of each stat rune and each
// ability rune, and the effect of a stat rune the moment a copy is gained or given up. Nothing is saved; the
// counts start empty with each run screen.
//
// One per run screen, reached through RuneManager::instance (set when the component is created, so it is
// ready before the item manager grants the starting runes on its first frame; null after the screen goes).
// Stat runes change the character's PlayerStatus; without a character only the counts change.
//
// Ability runes (the second half, in RuneManagerAbilities.cpp) give the character an ability for the rest
// of the run: a passive bonus, a reaction hooked to one of the character's events, or a timed routine that
// keeps making skill objects. Every copy strengthens the rune; n, the copies held, is read afresh each time
// an effect runs. A hook is added once, by the first copy, and removed when the last copy goes; routines
// end by themselves once they find no copy left, when the run is over, or with the screen. Cooldowns run in
// game time and are scaled by the character's skillcool. What each rune did is kept in AbilityLedger.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <map>

class Item;
class Monster;

class RuneManager : public Component {
public:
    static inline Ref<RuneManager> instance;

    static constexpr int statRuneCount = 12;  // stat rune ids 0 to 11
    static constexpr int maxAbilityId = 24;   // the ability runes with an effect here: ids 1 to 24
    // Whether ability rune `id` has its effect in the game (data/RunItems.json may only list those).
    static bool HasAbility(int id) { return id >= 1 && id <= maxAbilityId; }

    // Stat rune id -> copies held. An id once gained stays, also at 0 (or below: counts are never clamped).
    std::map<int, int> runes;
    // Ability rune id -> copies held; an id leaves the map when its last copy is given up.
    std::map<int, int> ablityRunes;

    // --- Stat runes ---
    // One copy gained: the count rises by 1, then the gain of `id` is applied once. An id outside 0 to 11 is
    // counted and does nothing.
    void GetStatRune(int id);
    // `num` copies given up: the count falls by `num` (logs "에러" and leaves the count alone for an id never
    // gained), then the removal of `id` is applied `num` times either way.
    void RemoveStatRune(int id, int num);
    // GetStatRune of a uniformly random id 0 to 11.
    void GetStatRuneRandom();

    // --- Ability runes ---
    // One copy gained, then the gain operation of `id` (see the table in RuneManagerAbilities.cpp). An id
    // outside 1 to 24 is counted and logs "입력해라".
    void GetAbilityRune(int id);
    // `num` copies given up ("버그" for a rune not held: no count changes), then the removal operation once
    // for each copy. The id leaves the map once its count is 0 or less.
    void RemoveAbilityRune(int id, int num);

    // The skill templates (filled from SkillTemplates on creation when left empty).
    Prefab boomBullet;        // 16 explosion
    Prefab lightning;         // 8 chain lightning
    Prefab fireball;          // 9
    Prefab blackhole;         // 6
    Prefab superElectric;     // 13 discharge
    Prefab electricBall;      // 19
    Prefab aroundArrow;       // 20
    Prefab penetrationArrow;  // 21
    Prefab thunderRainObj;    // 22 one strike
    Prefab flameThrower;      // 23
    Prefab throwingKnife;     // 24 one knife
    Prefab reflectObj;        // 12
    Prefab bleedingMark;      // 2, a picture only
    Prefab deadShotMark;      // 7, a picture only

    // Remaining cooldowns, seconds of game time; each falls by the frame time every frame and is ready
    // below 0 (it may fall any distance below).
    float fireballCool = 0;
    float blackholeCool = 0;
    float lightningCool = 0;
    float electricCool = 0;
    float electricBallCool = 0;
    float penetrationCool = 0;
    float thunderRainCool = 0;
    float flameThrowerCool = 0;
    float throwingKnifeCool = 0;
    float reflectCool = 0;

    // Gain and removal operations, by id. `isFirst`: the id was not in the map before this copy; `num`: the
    // count left after the fall.
    void AddAbilityBerserk(bool isFirst);           // 1
    void RemoveAbilityBerserk(int num);
    void AddAbilityBleeding();                      // 2
    void RemoveAbilityBleeding();
    void AddAbilityHealKit();                       // 3
    void RemoveAbilityHealKit();
    void AddAbilityBloodSuck(bool isFirst);         // 4
    void RemoveAbilityBloodSuck(int num);
    void AddAbilityOverload(bool isFirst);          // 5
    void RemoveAbilityOverload(int num);
    void AddAbilityBlackHole();                     // 6
    void RemoveAbilityBlackHole(int num);
    void AddAbilityDeadShot();                      // 7
    void RemoveAbilityDeadShot();
    void AddAbilityElectric();                      // 8
    void RemoveAbilityElectric(int num);
    void AddAbilityFireBall();                      // 9
    void RemoveAbilityFireBall(int num);
    void AddAbilityHealingSecond();                 // 10
    void RemoveAbilityHealingSecond();
    void AddAbilityEvasion();                       // 11
    void RemoveAbilityEvasion();
    void AddAbilityReflect();                       // 12
    void RemoveAbilityReflect(int num);
    void AddAbilitySuperElectric();                 // 13
    void RemoveAbilitySuperElectric(int num);
    void AddAbilityGiant();                         // 14
    void RemoveAbilityGiant();
    void AddAbilityAddMissile();                    // 15
    void RemoveAbilityAddMissile();
    void AddAbilityExplosionBullet(bool isFirst);   // 16
    void RemoveAbilityExplosionBullet(int num);
    void AddAbilityRevive();                        // 17
    void RemoveAbilityRevive();
    void AddAbilityGod();                           // 18
    void RemoveAbilityGod();
    void AddAbilityElectricBall();                  // 19
    void RemoveAbilityElectricBall(int num);
    void AddAroundArrow();                          // 20
    void RemoveAroundArrow();
    void AddAbilityPenetrationArrow();              // 21
    void RemoveAbilityPenetrationArrow(int num);
    void AddAbilityThunderRain();                   // 22
    void RemoveAbilityThunderRain();
    void AddAbilityFlameThrower();                  // 23
    void RemoveAbilityFlameThrower();
    void AddAbilityThrowingKnife();                 // 24
    void RemoveAbilityThrowingKnife();

    // The reactions, hooked to the character's events.
    void RefreshDamage();                      // 1, onDamaged
    void BleedingMonster(Monster& m);          // 2, onHitEnemy
    void KillHeal(Monster& m);                 // 4, onHitEnemy
    void RefreshAttackSpeed();                 // 5, onDamaged (and every gain and removal)
    void InstantBlackHole(Monster& mon);       // 6, onHitEnemy
    void DeadShotHit(Monster& m);              // 7, onHitEnemy
    void InstantLightning(Monster& mon);       // 8, onHitEnemy
    void InstantFireBall();                    // 9, onShoot
    void ReflectDamage();                      // 12, onDamagedBody
    void InstantSuperElectric();               // 13, onDamaged
    void InstantExplosionBullet(Monster& mon); // 16, onHitEnemy
    void ReviveAndRemove();                    // 17, onDie
    void InstantElectricBall(Monster& mon);    // 19, onHitEnemy
    void InstantPenetrationArrow(Monster& mon);  // 21, onHitEnemy

    // The timed effects (hosted by this manager: they end with it).
    Routine GodMode();                  // 18
    Routine FireballTimer();            // 9
    Routine BleedingTimer(Ref<Monster> m);  // 2
    Routine HealSecond();               // 10
    Routine ThunderRainCoroutine();     // 22
    Routine FlameThrowerCoroutine();    // 23
    Routine ThrowingKnifeCoroutine();   // 24
    Routine InstantKnife(int num);      // 24

    // The copies of ability rune `id` as the effects read them: 0 when the id is not in the map.
    int N(int id) const { return IsHaveAbility(id); }
    // True once the run has ended (the routines stop, nothing new is made).
    static bool RunOver();

    // --- Queries ---
    int IsHaveStatus(int id) const;   // copies of stat rune `id`, 0 if never gained
    int IsHaveAbility(int id) const;  // copies of ability rune `id`, 0 if not held
    // The count of the item's rune, stat or ability by item.isStatus.
    int IsHaveItemNum(const Item& item) const;
    bool IsHaveItem(const Item& item) const { return IsHaveItemNum(item) > 0; }

    // --- The twelve stat runes: gain and removal of one copy ---
    void AddStatAttack();            // 0: damagePer +0.15
    void RemoveStatAttack();
    void AddStatDefense();           // 1: defend +0.15 x the raw PlayerData defend (10 raw points a point)
    void RemoveStatDefense();
    void AddStatHealth();            // 2: maxHealth +0.1 x base health, currentHealth follows (capped)
    void RemoveStatHealth();         //    maxHealth -0.1 x base health, currentHealth lowered if above it
    void AddStatSkillPower();        // 3: skillDamage +0.15
    void RemoveStatSkillPower();
    void AddStatSkillCool();         // 4: skillcool x0.9
    void RemoveStatSkillCool();      //    skillcool x1.111 (so gain and removal do not quite cancel)
    void AddStatIgnoreDefense();     // 5: ignoreDefend +0.07
    void RemoveStatIgnoreDefense();
    void AddStatEvasion();           // 6: evasion +0.05
    void RemoveStatEvasion();
    void AddStatMoveSpeed();         // 7: moveSpeed +0.07
    void RemoveStatMoveSpeed();
    void AddStatCritical();          // 8: critical +0.08
    void RemoveStatCritical();
    void AddStatCriDamage();         // 9: criDamage +0.15
    void RemoveStatCriDamage();
    void AddStatAttackSpeed();       // 10: attackSpeed +0.15
    void RemoveStatAttackSpeed();
    void AddStatAbsorb();            // 11: absorb +0.05
    void RemoveStatAbsorb();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyStatGain(int id);
    void ApplyStatRemoval(int id);
    void ApplyAbilityGain(int id, bool isFirst);
    void ApplyAbilityRemoval(int id, int left);
    void MakeTemplates();
    // HealPer on the character, the health it restored counted for rune `id` (and shown in green).
    void HealFor(int id, float percent);
    void SpreadAroundArrows(const GameObject* leaving);
    void CountVolley();  // 15: extra arrows fired, for the report
    void RefreshShares();  // the heal-kit and evasion shares of heals and dodges, for the report
    void ShowAura(Color tint);

    bool berserkActive_ = false;  // the attack power carries the berserk bonus
    RoutineHandle healRoutine_, godRoutine_, thunderRoutine_, flameRoutine_, knifeRoutine_;
    int godBlockedAtStart_ = 0;
    double godStartedAt_ = 0;
};
