#pragma once
// The character's combat statistics for one run. Derived once from the persistent aggregate statistics of
// PlayerData when the character is made, then changed by level-ups and runes; never saved, so the next run
// starts from PlayerData again.
//
// Raw PlayerData values are on a scale where 500 points make one whole unit of a ratio (100 % critical
// chance, +100 % damage, ...); defend uses 10 raw points per point; attack and move speed are used as they
// are. See RefreshAttackDamage for each derivation.

class PlayerData;

class PlayerStatus {
public:
    // Start values with health 0 (a status not yet built from a record).
    PlayerStatus() = default;
    // Start values: maxHealth and currentHealth from `data.health`, the multipliers at their neutral start.
    // Does not keep a reference to `data` beyond RefreshAttackDamage's use of it; `data` must outlive this
    // status (it is the process-wide record).
    explicit PlayerStatus(const PlayerData& data);

    float maxHealth = 0;
    float currentHealth = 0;      // the character dies when this goes below 0
    float attackSpeed = 0;        // volleys per second together with plusAttack
    float critical = 0;           // chance of a critical hit, 0..1
    float criDamage = 0;          // critical multiplier (at least 1.5 once derived)
    float defend = 0;             // damage taken x 100 / (defend + 100)
    float damagePer = 1;          // multiplier of the arrows' damage
    float skillcool = 0;          // multiplier of skill cooldowns, 1 = no reduction
    float ignoreDefend = 0;       // share of a monster's defence ignored, 0..1
    float evasion = 0;            // dodge chance, 0..0.5
    float skillDamage = 0;        // multiplier of skill damage
    float bossignoreDefend = 0;   // extra share of a boss's defence ignored
    float bossDamage = 0;         // multiplier against bosses
    float moveSpeed = 0;          // world units per second
    float absorb = 1;             // raised by the absorb rune; nothing reads it
    float healEfficiency = 1;     // multiplier of every heal
    float shootNum = 1;           // arrows per volley (fractions round down)
    float plusAttack = 0;         // extra attack speed from the overload rune

    // Sets the derived fields from the record given to the constructor (fields not derived keep their value).
    void RefreshAttackDamage();
    // The same from another record (tests, a record swapped by the catalogue).
    void RefreshAttackDamage(const PlayerData& data);
    // currentHealth = min(currentHealth + num, maxHealth).
    void Healing(float num);
    // maxHealth += num, then currentHealth = min(currentHealth + num, maxHealth).
    void AddHealth(float num);
    // maxHealth -= num, then currentHealth lowered to maxHealth if above it.
    void RemoveHealth(float num);
    // plusAttack = num.
    void RefreshAttackSpeedOverload(float num);

private:
    const PlayerData* data_ = nullptr;
};
