#pragma once
// The one persistent player record: the currencies and the aggregate statistics of the equipped set.
// The statistics are a cache: GetAllStat rebuilds them from EquipmentInventory::instance->equipments, and
// every reader calls it first, so stale stored values carry no meaning.
//
// Raw scales (the contract with the run's PlayerStatus): ratios are raw points where 500 make 100 %
// (critical, criDamage, ignoreDefend, damagePer, evasion, skillDamage, bossDamage, bossIgnoreDefend,
// skillcool); 10 raw defend points are one defence point of the run; speeds and health are used as they are.
// The catalogue holds the process-wide instance (DataManager::playerData).

#include <string>

class PlayerData {
public:
    // Equipment statistic ids, the keys of Equipment::stats and of AddStatus. Ids 4 to 9 do not exist.
    enum StatId : int {
        WeaponAttack = 0,
        AttackSpeed = 1,
        Defence = 2,
        Health = 3,
        SkillDamage = 10,
        MoveSpeed = 11,
        BossDamage = 12,
        BossDefencePenetration = 13,
        SkillCooldown = 14,
        CriticalChance = 15,
        CriticalDamage = 16,
        DamageBonus = 17,
        Evasion = 18,
        DefencePenetration = 19,
        AttackPowerBonus = 20,
    };

    // level 1, empty name, every float 0.
    PlayerData() = default;

    std::string userName;
    int level = 1;
    float money = 0;
    float diamond = 0;
    float weaponDamage = 0;
    float attackSpeed = 0;  // volleys per second
    float moveSpeed = 0;    // world units per second
    float defend = 0;
    float health = 0;
    float critical = 0;
    float criDamage = 0;  // critical multiplier = 1.5 + raw / 500
    float ignoreDefend = 0;
    float plusDamage = 0;  // the weapon's attack is multiplied by (1 + plusDamage)
    float damagePer = 0;
    float evasion = 0;
    float skillDamage = 0;
    float bossDamage = 0;
    float bossIgnoreDefend = 0;
    float skillcool = 0;
    float minAttackPower = 0;
    float maxAttackPower = 0;  // also the combat power shown in the lobby

    // Resets the statistics (health 50, move speed 4, the rest 0), sums every piece of the equipped set in
    // slot order and recomputes the attack power. Currencies, name and level are untouched. With no
    // equipment inventory alive it counts as nothing equipped.
    void GetAllStat();
    // Applies one statistic: added to its field, except id 19 which replaces it (the last piece summed
    // decides). Ids outside the table are ignored.
    void AddStatus(int id, float stat);
    // Attack speed raised to at least 1; max = (1 + plusDamage) x weapon attack (the weapon factor only when
    // slot 2 holds a piece) rounded half to even; min = floor(0.9 x max).
    void RefreshAttackDamage();
    // One hit: a random float in [min, max] rounded half to even. Draws one random number.
    float GetDPS() const;
    // Fifteen lines "label value\n" for the character panel.
    std::string GetStatString() const;
    // Empties slot `type` (0 head ... 5 second ring), rebuilds the statistics and saves the equipped set and
    // the inventory. An empty slot, or no equipment inventory, changes and saves nothing. The piece is not
    // moved into the inventory list; the character panel does that.
    void TakeOffEquipment(int type);
    // Stores the whole record under "playerData" in "Data/playerData.es3" (held back inside a SaveGroup).
    // False when the store refused (the store logs why).
    bool SavePlayer() const;
};
