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
// keeps making skill objects. Each is a class of its own that registers itself by id (AbilityRune, one file
// each in abilities/); the manager makes one of each for its screen, counts the copies, hosts the runes'
// routines and lowers their cooldowns every frame. Every copy strengthens the rune; n, the copies held, is
// read afresh each time an effect runs. A hook is added once, by the first copy, and removed when the last
// copy goes; routines end by themselves once they find no copy left, when the run is over, or with the
// screen. Cooldowns run in game time and are scaled by the character's skillcool. What each rune did is
// kept in AbilityLedger.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <map>
#include <memory>

class AbilityRune;
class Item;

class RuneManager : public Component {
public:
    static inline Ref<RuneManager> instance;

    static constexpr int statRuneCount = 12;  // stat rune ids 0 to 11
    // Whether the game has the effect of ability rune `id`: a rune of that id is registered
    // (src/run/runitems/abilities; data/RunItems.json may only list those).
    static bool HasAbility(int id);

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
    // One copy gained, then the gain of rune `id` (AbilityRune::Gain). An id without a registered rune is
    // counted and logs "입력해라".
    void GetAbilityRune(int id);
    // `num` copies given up ("버그" for a rune not held: no count changes), then the rune's removal once
    // for each copy. The id leaves the map once its count is 0 or less.
    void RemoveAbilityRune(int id, int num);
    // This screen's rune of `id` (one of each registered rune, made on creation); null for an id without one.
    AbilityRune* Ability(int id) const;
    // Asks every rune to refresh what the ledger reads from the character's statistics (also every frame).
    void RefreshShares();

    // The copies of ability rune `id` as the effects read them: 0 when the id is not in the map.
    int N(int id) const { return IsHaveAbility(id); }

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
    RuneManager();
    ~RuneManager() override;

private:
    void ApplyStatGain(int id);
    void ApplyStatRemoval(int id);

    std::map<int, std::unique_ptr<AbilityRune>> abilities_;  // by id, one of each registered rune
};
