#pragma once
// One owned equipment piece: a helmet, armour, weapon, necklace or ring. Pieces are made only by the
// catalogue (DataManager copies a template and rolls its statistics), then change by upgrading (level + 1
// up to the cap), fusion (rank + 1), special-skill conversion and the repair.
//
// Statistics are a map from statistic id (PlayerData::StatId) to value. A weapon has ids 0 and 1, every
// other kind ids 2, 3 and 0 (its id 0 counts as attack-power bonus); fusion adds one ability per rank from
// ids 10 to 20, each id at most once.

#include "equipment/Item.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct EquipTemp;
class PlayerData;

// Slot kind of a piece; the values equal the first five slots of the equipped set.
enum class ArmorType : int { Head = 0, Body = 1, Weapon = 2, Neck = 3, Ring = 4 };
// Catalogue tier of a template; fixed for a piece's life.
enum class Tier : int { Trash = 0, Common = 1, Rare = 2, Epic = 3, Legend = 4 };
// Potential tiers. Carried and saved only; nothing in the game rolls them yet.
enum class PotentialTier : int { nonExist = 0, Rare = 1, Epic = 2, Unique = 3, Legendery = 4, God = 5 };

class Equipment : public Item {
public:
    // Empty maps and lists, every number 0 (the catalogue sets the upgrade cap when it rolls a piece).
    Equipment() = default;

    int armorType = 0;  // an ArmorType value
    std::map<int, float> stats;
    int specialSkill_1 = 0;           // built-in skill from the template, 0 for none
    int specialSkill_2 = 0;           // old layout only; the repair moves it into specialSkills
    std::vector<int> specialSkills;   // skills gained by fusion
    bool isLockPotential = false;
    int potentialType = 0;  // a PotentialTier value
    std::vector<int> potentials;
    int upgradeNumber = 0;
    int maxUpgradeNumber = 0;
    int equipmentTier = 0;  // a Tier value
    int scrollNum = 0;      // scrolls spent on upgrades so far
    float usedMoney = 0;    // gold spent on upgrades so far

    // Catalogue templates: copies kind, id, names, the tier (into itemRank) and the built-in skill.
    void Initializing(const EquipTemp& temp);
    // Copies every field of `e` except isStatus, info, info2 and maxNum; returns this piece.
    Equipment& CopyEquipment(const Equipment& e);
    std::shared_ptr<Item> CopyItem() const override;

    // Upgrade cap 10, base statistics by kind and tier, then one ability per rank.
    void GetRandomStat();
    // Adds one ability the piece does not have yet (ids 10 to 20) and returns its id. Asserts when all 11
    // are taken (a piece gains one per rank, at most five).
    int GetRandomAbility();
    // `num` upgrade steps of statistic `id`, which the piece must have (asserted; ignored in release).
    void UpgradeItem(int id, int num);
    // One upgrade level: a step for every statistic but attack speed, the costs recorded, the level raised.
    // The caller checks CanUpgrade and takes the payment first.
    void UpgradeItem(int scroll, float money, bool isAudio);
    bool CanUpgrade() const { return upgradeNumber < maxUpgradeNumber; }
    // One rank up: cap +10 (+20 from rank 2 on), a new ability with as many steps as the level, three free
    // steps for everything, the rank bonus, attack speed of the new rank and a new special skill.
    void FusionUp(bool isAudio);

    // Hands each statistic to DataManager::playerData (id 0 of a non-weapon as id 20).
    void AddStat() const;
    // The same into `target`.
    void AddStat(PlayerData& target) const;
    // Weapon attack x attack speed rounded half to even; 0 unless both ids 0 and 1 are present.
    int GetDPS() const;
    int GetSort() const override { return armorType; }
    // The name in the colour of the piece's tier.
    std::string GetNameString() const override;
    bool HasStat(int id) const { return stats.count(id) != 0; }
    // Label of statistic `iddd`; "없음" when the piece lacks it; empty for an id outside the table.
    std::string GetStatStringInfo(int iddd) const;
    // "label: value" with the display value; "없음" when the piece lacks it.
    std::string GetStatInfo(int iddd) const;
    // The display value (ids 10 to 20 rounded up to one decimal, id 11 first times 10); 0 when absent.
    float GetStatInfoByFlaot(int iddd) const;
    // The label of a statistic id, empty for ids outside the table.
    static std::string StatLabel(int id);

    // ---- Special skills ----
    // specialSkills[slotNum] = a newly rolled code. Stat runes 0 to 10 only below rank 2; ability runes from
    // rank 2 on (25 %), two copies only from rank 3, rank-3 ability runes only from rank 4.
    void RerollSpecialSkill(int slotNum);
    void RerollSpecialSkillAll();
    // After a fusion raised the rank: a new rolled entry unless the new rank is 2 or the piece already has
    // enough.
    void AddSpecialSkill();
    // Gained skills a piece of this rank should have: 1 at rank 1, otherwise rank - 1 (-1 at rank 0).
    int GetRightSpcialCount() const;
    // Brings a piece of an old layout up to date (attack speed of its rank, the old second skill moved into
    // the list with the fusions it was owed, the built-in skill refreshed from the template, missing gained
    // skills rolled).
    void RepairSpecialSkill2();
    // "<color=…>name</color>을(를)N개 가지고 시작합니다". A code whose run item is missing closes the newest
    // panel, starts the equipment repair, logs "버그" and gives empty text.
    static std::string GetSpecialSkillInfo(int id);

    // Plays a sound effect by number; set by the sound controller. Empty: silent.
    static inline std::function<void(int soundId)> playSoundEffect;
};
