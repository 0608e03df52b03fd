/*
 * Rolls, upgrades, fuses, repairs and describes one equipment piece. The work centres on the stats
 * map, where the presence of an id decides what a step touches, while equipmentTier, itemRank and
 * upgradeNumber set the amounts. GetRandomStat fills the map, UpgradeItem grows its entries, and
 * FusionUp combines a new ability, free upgrade steps and a special-skill roll.
 * RepairSpecialSkill2 sends old pieces through the same fusion and reroll code. Skills are stored
 * as integer codes, which GetSpecialSkillInfo turns back into a run item and a copy count.
 */
#include "equipment/Equipment.h"

#include "equipment/DataManager.h"
#include "equipment/PlayerData.h"
#include "equipment/SpecialSkillCode.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/ProgressHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "equipment/RunItemData.h"

#include <cassert>
#include <cmath>

namespace {
constexpr int kUpgradeSound = 15;

float Round2(float v) { return static_cast<float>(Numbers::RoundToEven(v, 2)); }
float Round3(float v) { return static_cast<float>(Numbers::RoundToEven(v, 3)); }

void RefreshLobbyDamage() {
    // The callback may be unset, so pieces can change while no view is listening.
    if (auto& refresh = InventoryView::Get().refreshDamage) refresh();
}

// The lobby's run item lists when the lobby is up; the process-wide list otherwise (a box opened or a piece
// repaired while no lobby exists must still roll and describe skills).
const std::vector<std::shared_ptr<Item>>& AbilityItems() {
    // Two separate checks: the hook may be unset, and a set hook may still return null. The result
    // is a reference to the list itself, not a copy.
    if (auto& lobby = ProgressHooks::Get().lobbyAbilityItems)
        if (const auto* items = lobby()) return *items;
    return RunItemData::AbilityItems();
}

// Picks its source by the same test as AbilityItems, so an id rolled from one list is looked up in
// the same place.
std::shared_ptr<Item> FindRunItem(bool ability, int id) {
    const ProgressHooks& hooks = ProgressHooks::Get();
    if (hooks.lobbyAbilityItems && hooks.lobbyRunItem && hooks.lobbyAbilityItems())
        return hooks.lobbyRunItem(ability, id);
    return RunItemData::Find(ability, id);
}
}  // namespace

// Sets itemRank but leaves equipmentTier alone; GetRandomStat scales by equipmentTier, so that has
// to be set before the roll.
void Equipment::Initializing(const EquipTemp& temp) {
    armorType = temp.armorType;
    id = temp.id;
    item_Name = temp.item_Name;
    item_Eng_Name = temp.item_Eng_Name;
    itemRank = temp.itemRank;
    specialSkill_1 = temp.special;
}

Equipment& Equipment::CopyEquipment(const Equipment& e) {
    armorType = e.armorType;
    stats = e.stats;
    specialSkill_1 = e.specialSkill_1;
    specialSkill_2 = e.specialSkill_2;
    specialSkills = e.specialSkills;
    isLockPotential = e.isLockPotential;
    potentialType = e.potentialType;
    potentials = e.potentials;
    upgradeNumber = e.upgradeNumber;
    maxUpgradeNumber = e.maxUpgradeNumber;
    equipmentTier = e.equipmentTier;
    scrollNum = e.scrollNum;
    usedMoney = e.usedMoney;
    id = e.id;
    item_Name = e.item_Name;
    item_Eng_Name = e.item_Eng_Name;
    itemRank = e.itemRank;
    sprite = e.sprite;
    num = e.num;
    return *this;
}

// The copy constructor duplicates the map and the vectors, so changing the copy leaves this piece
// alone. Without this override the base version would build a plain Item and drop the equipment
// fields.
std::shared_ptr<Item> Equipment::CopyItem() const { return std::make_shared<Equipment>(*this); }

// Needs equipmentTier and itemRank set beforehand. Clearing the map first discards earlier
// abilities, so the rolls at the end choose among all eleven again.
void Equipment::GetRandomStat() {
    maxUpgradeNumber = 10;
    stats.clear();
    // Each tier adds 15 % to the base values: tier 2 gives 1.3, so a weapon roll of 12 becomes
    // 15.6.
    const float b = 1 + 0.15f * static_cast<float>(equipmentTier);
    if (armorType == static_cast<int>(ArmorType::Weapon)) {
        stats[PlayerData::WeaponAttack] = Round2(b * static_cast<float>(Random::Range(10, 15)));
        stats[PlayerData::AttackSpeed] = 1.5f;
    } else {
        stats[PlayerData::Defence] = Round2(b * static_cast<float>(Random::Range(3, 10)));
        stats[PlayerData::Health] = Round2(b * static_cast<float>(Random::Range(5, 15)));
        stats[PlayerData::WeaponAttack] = Round2(b * static_cast<float>(Random::Range(1, 3)));
    }
    for (int i = 0; i < itemRank; ++i) GetRandomAbility();
}

int Equipment::GetRandomAbility() {
    int free = 0;
    // Counts the abilities still open before drawing. With none left, the redraw loop below would
    // never end; release builds return -1 instead, which FusionUp checks for.
    for (int i = 10; i <= 20; ++i) free += HasStat(i) ? 0 : 1;
    assert(free > 0 && "GetRandomAbility: the piece already has all eleven abilities");
    if (free == 0) return -1;

    int abilityId = 0;
    do {
        // The upper bound of the integer Range is exclusive, so this draws 10 to 20.
        abilityId = Random::Range(10, 21);
    } while (HasStat(abilityId));

    float v = 0;
    switch (abilityId) {
        case 10: v = static_cast<float>(Random::Range(5, 10)); break;
        case 11: v = Random::Range(0.04f, 0.08f); break;
        case 12: v = Random::Range(7.0f, 14.0f); break;
        case 13: v = static_cast<float>(Random::Range(7, 14)); break;
        case 14:
        case 15: v = static_cast<float>(Random::Range(5, 10)); break;
        case 16: v = static_cast<float>(Random::Range(8, 16)); break;
        case 17: v = Random::Range(5.0f, 10.0f); break;
        default: v = static_cast<float>(Random::Range(5, 10)); break;  // 18, 19, 20
    }
    // Each tier adds 10 %: tier 2 turns a roll of 5 into 6. Three decimals are kept because id 11
    // rolls values as small as 0.04, where two would lose much of the spread.
    stats[abilityId] = Round3((1 + 0.1f * static_cast<float>(equipmentTier)) * v);
    return abilityId;
}

void Equipment::UpgradeItem(int statId, int count) {
    auto it = stats.find(statId);
    assert(it != stats.end() && "UpgradeItem: the piece does not have this statistic");
    if (it == stats.end()) return;
    // A reference into the map, so each step below changes the stored value directly.
    float& value = it->second;
    for (int i = 0; i < count; ++i) {
        switch (statId) {
            // Integer division, so the step grows by 1 every 20 levels: levels 0 to 19 add 1,
            // levels 20 to 39 add 2.
            case 0: value += static_cast<float>(upgradeNumber / 20 + 1); break;
            case 2: value += static_cast<float>(Random::Range(4, 8)); break;
            case 3: value += static_cast<float>(Random::Range(4, 6)); break;
            case 10:
            case 14:
            case 15:
            case 17:
            case 18:
            case 19: value += Random::Range(1.0f, 1.5f); break;
            case 12:
            case 13:
            case 16: value += Random::Range(1.5f, 2.0f); break;
            case 11: value += Random::Range(0.006f, 0.01f); break;
            case 20: value += Random::Range(0.4f, 0.8f); break;
            default: break;  // attack speed never grows by upgrading
        }
    }
}

void Equipment::UpgradeItem(int scroll, float money, bool isAudio) {
    // Id 1 is left out because attack speed follows the rank. An id missing from this list gets no
    // growth from a level-up, even if the switch above handles it.
    static constexpr int kOrder[] = {0, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int statId : kOrder)
        if (HasStat(statId)) UpgradeItem(statId, 1);
    scrollNum += scroll;
    usedMoney += money;
    if (isAudio && playSoundEffect) playSoundEffect(kUpgradeSound);
    // Raised after the steps, so they use the old level: going from 19 to 20 still adds 1 to
    // weapon attack.
    upgradeNumber += 1;
    RefreshLobbyDamage();
}

void Equipment::FusionUp(bool isAudio) {
    // Tests the rank before this fusion: going from rank 1 to 2 adds 10 to the cap, from 2 to 3
    // adds 20.
    maxUpgradeNumber += itemRank > 1 ? 20 : 10;
    const int newAbility = GetRandomAbility();
    // Lets the new ability catch up with the others: on a level 10 piece it gets ten steps at
    // once, then shares the three free ones below.
    if (newAbility >= 0) UpgradeItem(newAbility, upgradeNumber);
    // Three free levels: the level-up inside UpgradeItem is taken back each time, so the level, the scroll
    // count and the gold spent end as they were.
    for (int i = 0; i < 3; ++i) {
        UpgradeItem(0, 0.0f, isAudio);
        upgradeNumber -= 1;
    }
    // Raised before the bonuses, attack speed and skill below, which all use the new rank. A
    // weapon reaching rank 2 gains 6 attack; another piece with both statistics gains 4 defence.
    itemRank += 1;
    if (HasStat(PlayerData::WeaponAttack)) {
        if (armorType == static_cast<int>(ArmorType::Weapon))
            stats[PlayerData::WeaponAttack] += 3.0f * static_cast<float>(itemRank);
        else if (HasStat(PlayerData::Defence))
            stats[PlayerData::Defence] += 2.0f * static_cast<float>(itemRank);
    }
    RefreshLobbyDamage();
    // Set from the rank rather than added to, so repeating it cannot drift: rank 2 gives 2.0, rank
    // 3 gives 2.25.
    if (HasStat(PlayerData::AttackSpeed))
        stats[PlayerData::AttackSpeed] = 1.5f + 0.25f * static_cast<float>(itemRank);
    AddSpecialSkill();
}

void Equipment::AddStat() const { AddStat(DataManager::playerData); }

void Equipment::AddStat(PlayerData& target) const {
    const bool weapon = armorType == static_cast<int>(ArmorType::Weapon);
    for (const auto& [statId, value] : stats) {
        // Only a weapon's id 0 counts as weapon attack; on other kinds it is redirected so that it
        // does not feed the weapon's own value.
        const int passed = (statId == PlayerData::WeaponAttack && !weapon) ? PlayerData::AttackPowerBonus : statId;
        target.AddStatus(passed, value);
    }
}

int Equipment::GetDPS() const {
    const auto attack = stats.find(PlayerData::WeaponAttack);
    const auto speed = stats.find(PlayerData::AttackSpeed);
    if (attack == stats.end() || speed == stats.end()) return 0;
    // Multiplied in double, then rounded half to even: attack 11 at speed 1.5 is 16.5 and shows as
    // 16.
    return Numbers::SaturatingInt(Numbers::RoundToEven(static_cast<double>(attack->second) * speed->second));
}

std::string Equipment::GetNameString() const {
    // Coloured by equipmentTier, unlike the base version, which uses itemRank, so a fusion does
    // not change the colour.
    return "<color=" + DataManager::RankColor(equipmentTier) + ">" + item_Name + "</color>";
}

std::string Equipment::StatLabel(int statId) {
    switch (statId) {
        case 0: return "무기 공격력";
        case 1: return "공격속도";
        case 2: return "방어력";
        case 3: return "체력";
        case 10: return "스킬 피해";
        case 11: return "이동 속도";
        case 12: return "보스 피해";
        case 13: return "보스 방어 관통";
        case 14: return "스킬 가속";
        case 15: return "치명타";
        case 16: return "치명피해";
        case 17: return "피해 증폭";
        case 18: return "회피력";
        case 19: return "방어 관통";
        case 20: return "공격력";
        default: return {};
    }
}

std::string Equipment::GetStatStringInfo(int iddd) const {
    if (!HasStat(iddd)) return "없음";
    return StatLabel(iddd);
}

// Display only; the stored value stays unrounded. For id 11, 0.061 becomes 6.1, is raised to 7 and
// shows as 0.7. For id 10, 6.31 shows as 6.4.
float Equipment::GetStatInfoByFlaot(int iddd) const {
    const auto it = stats.find(iddd);
    if (it == stats.end()) return 0;
    const float v = it->second;
    // Rounded up so a rolled 0.061 never shows less than it gives. In float, as the values were rolled:
    // 6.3f x 10 is exactly 63 in float but 63.0000019 in double, which would show 6.4.
    if (iddd == PlayerData::MoveSpeed) return std::ceil(v * 100.0f) / 10.0f;
    if (iddd >= 10 && iddd <= 20) return std::ceil(v * 10.0f) / 10.0f;
    return v;
}

std::string Equipment::GetStatInfo(int iddd) const {
    if (!HasStat(iddd)) return "없음";
    return StatLabel(iddd) + ": " + Numbers::FloatToString(GetStatInfoByFlaot(iddd));
}

// ---- Special skills ----

void Equipment::RerollSpecialSkill(int slotNum) {
    assert(slotNum >= 0 && slotNum < static_cast<int>(specialSkills.size()) &&
           "RerollSpecialSkill: no such entry in specialSkills");
    if (slotNum < 0 || slotNum >= static_cast<int>(specialSkills.size())) return;

    int code = 0;
    const float r = Random::value();
    // Below rank 2 the result is always a stat rune; from rank 2 on it is one in 75 % of rolls.
    if (itemRank < 2 || r < 0.75f) {
        const int runeId = Random::Range(0, 11);
        const float r2 = Random::value();
        // The thousands digit holds the copies and the last three digits the rune: 11007 is one
        // copy of stat rune 7, 12007 two copies. The second form needs rank 3 and a 5 % roll.
        code = (itemRank > 2 && r2 < 0.05f) ? 12000 + runeId : 11000 + runeId;
    } else {
        const float r2 = Random::value();
        int wantedRank = 1;
        int base = 21000;
        // Of the ability rolls, 90 % take a rank 1 rune and 5 % a rank 2 rune. The last 5 % take
        // rank 3 on a piece of rank 4 or more, and otherwise stay at rank 1. Two copies are
        // possible only in the first group.
        if (r2 <= 0.9f) {
            const float r3 = Random::value();
            if (itemRank > 2 && r3 < 0.03f) base = 22000;
        } else if (r2 <= 0.95f) {
            wantedRank = 2;
        } else if (itemRank >= 4) {
            wantedRank = 3;
        }
        // Plain pointers into records the run item list owns, used only within this call.
        std::vector<const Item*> candidates;
        for (const auto& rune : AbilityItems())
            if (rune && rune->itemRank == wantedRank) candidates.push_back(rune.get());
        if (candidates.empty()) {
            // Only broken run-item data gets here (the data check demands ability runes of ranks 1 to 3). A
            // stat-rune skill keeps the piece usable instead of leaving a code that names nothing.
            LogWarn("RerollSpecialSkill: no ability rune of rank {}; a stat rune skill is rolled instead",
                    wantedRank);
            code = 11000 + Random::Range(0, 11);
        } else {
            // Rune ids must stay below 1000, or they would spill into the copies digit: 21000 +
            // 1000 reads as 22000.
            code = base + candidates[Random::Range(0, static_cast<int>(candidates.size()))]->id;
        }
    }
    specialSkills[slotNum] = code;
}

void Equipment::RerollSpecialSkillAll() {
    for (int i = 0; i < static_cast<int>(specialSkills.size()); ++i) RerollSpecialSkill(i);
}

void Equipment::AddSpecialSkill() {
    // Rank 2 adds nothing because rank 1 already brought the first skill. Fusing up from rank 0
    // gives 1, 1, 2 and 3 skills at ranks 1 to 4, matching GetRightSpcialCount.
    if (itemRank == 2) return;
    if (itemRank >= static_cast<int>(specialSkills.size())) {
        // The placeholder must exist first, since RerollSpecialSkill only overwrites existing
        // entries.
        specialSkills.push_back(0);
        RerollSpecialSkill(static_cast<int>(specialSkills.size()) - 1);
    }
}

int Equipment::GetRightSpcialCount() const { return itemRank == 1 ? 1 : itemRank - 1; }

void Equipment::RepairSpecialSkill2() {
    if (HasStat(PlayerData::AttackSpeed))
        stats[PlayerData::AttackSpeed] = 1.5f + 0.25f * static_cast<float>(itemRank);

    // Clearing the old field makes this a one-time step; a later repair neither moves the skill
    // again nor repeats the fusions. The skill is moved first so that AddSpecialSkill counts it
    // during those fusions.
    if (specialSkill_2 > 0) {
        specialSkills.push_back(specialSkill_2);
        specialSkill_2 = 0;
        if (equipmentTier >= 2 && itemRank < equipmentTier) {
            // The old layout gave such pieces their rank through the tier; they are owed the fusions, but
            // never past rank 3.
            const int owed = equipmentTier - itemRank;
            // A tier 4 piece at rank 1 is owed three fusions but gets two: the third pass finds
            // rank 3 and does nothing.
            for (int i = 0; i < owed; ++i)
                if (itemRank <= 2) FusionUp(false);
        }
    }

    if (specialSkill_1 > 0) {
        // A template that has left the catalogue keeps the piece's own built-in skill.
        if (const Equipment* temp = DataManager::FindTemplate(armorType, id))
            specialSkill_1 = temp->specialSkill_1;
        else
            LogWarn("RepairSpecialSkill2: template {}/{} is not in the catalogue; built-in skill kept", armorType, id);
    }

    // The signed comparison matters: at rank 0 the target is -1 and the loop is skipped, whereas
    // an unsigned comparison would turn it into a huge count. Surplus skills are kept.
    while (static_cast<int>(specialSkills.size()) < GetRightSpcialCount()) {
        specialSkills.push_back(0);
        RerollSpecialSkill(static_cast<int>(specialSkills.size()) - 1);
    }
}

std::string Equipment::GetSpecialSkillInfo(int code) {
    // Codes from 20000 up name ability runes, lower ones stat runes.
    const std::shared_ptr<Item> item = FindRunItem(code > 19999, SpecialSkillCode::ItemId(code));
    const int copies = SpecialSkillCode::Copies(code);
    // The rank indexes the colour table, so a rank outside it takes the same path as a missing
    // item.
    if (item && item->itemRank >= 0 && item->itemRank < static_cast<int>(DataManager::rank_Color_relic_Code.size())) {
        return "<color=" + DataManager::rank_Color_relic_Code[item->itemRank] + ">" + item->item_Name +
               "</color>을(를)" + std::to_string(copies) + "개 가지고 시작합니다";
    }
    if (auto& close = ProgressHooks::Get().closeNewestPanel) close();
    // Asking for several bad codes in a row starts one repair, because a request during a running
    // repair is ignored.
    if (EquipmentInventory::instance) EquipmentInventory::instance->RepairEquipmentAll();
    LogDebug("버그");
    return {};
}
