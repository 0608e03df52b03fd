/*
 * Turns the equipped set into the player's statistics and the attack range used for hits.
 * GetAllStat resets the fields, lets each worn piece add its share and ends with
 * RefreshAttackDamage, which derives the minimum and maximum that GetDPS draws between.
 * TakeOffEquipment empties a slot, repeats that rebuild and saves the set and the player record as
 * one group.
 */
#include "equipment/PlayerData.h"

#include "equipment/Equipment.h"
#include "equipment/SaveGroup.h"
#include "equipment/SaveLayout.h"
#include "equipment/EquipmentInventory.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

#include <cmath>

namespace {
constexpr int kWeaponSlot = 2;

bool HasWeapon() {
    const EquipmentInventory* inv = EquipmentInventory::instance;
    // The size is tested before the index, so a set with fewer than three slots counts as unarmed.
    return inv && inv->equipments.size() > kWeaponSlot && inv->equipments[kWeaponSlot] != nullptr;
}
}  // namespace

void PlayerData::GetAllStat() {
    // Each sum restarts from its base value; without this a second call would add the same pieces
    // again.
    critical = 0;
    criDamage = 0;
    ignoreDefend = 0;
    plusDamage = 0;
    damagePer = 0;
    evasion = 0;
    skillDamage = 0;
    bossDamage = 0;
    bossIgnoreDefend = 0;
    skillcool = 0;
    health = 50;
    weaponDamage = 0;
    attackSpeed = 0;
    moveSpeed = 4;
    defend = 0;
    if (const EquipmentInventory* inv = EquipmentInventory::instance) {
        for (const auto& piece : inv->equipments)
            if (piece) piece->AddStat(*this);
    }
    // This comes last because it needs the finished sums of weapon attack, attack power bonus and
    // attack speed.
    RefreshAttackDamage();
}

void PlayerData::AddStatus(int id, float stat) {
    switch (id) {
        case WeaponAttack: weaponDamage += stat; break;
        case AttackSpeed: attackSpeed += stat; break;
        case Defence: defend += stat; break;
        case Health: health += stat; break;
        case SkillDamage: skillDamage += stat; break;
        case MoveSpeed: moveSpeed += stat; break;
        case BossDamage: bossDamage += stat; break;
        case BossDefencePenetration: bossIgnoreDefend += stat; break;
        case SkillCooldown: skillcool += stat; break;
        case CriticalChance: critical += stat; break;
        case CriticalDamage: criDamage += stat; break;
        case DamageBonus: damagePer += stat; break;
        case Evasion: evasion += stat; break;
        // Penetration does not stack across pieces: the last one summed wins.
        case DefencePenetration: ignoreDefend = stat; break;
        case AttackPowerBonus: plusDamage += stat; break;
        default: break;
    }
}

void PlayerData::RefreshAttackDamage() {
    // The reset leaves attack speed at 0, so a set that gives none ends up at 1 here.
    if (attackSpeed < 1) attackSpeed = 1;
    // With weapon attack 30 and plusDamage 0.1 the maximum is 33 and the minimum 29 (29.7 rounded
    // down). With slot 2 empty and no bonus the factor stays 1, which gives a maximum of 1 and a
    // minimum of 0.
    float b = plusDamage + 1;
    if (HasWeapon()) b *= weaponDamage;
    maxAttackPower = static_cast<float>(Numbers::RoundToEven(b));
    // In float on purpose: 30 x 0.9f is 27 in float but 26.99999 in double, and floor would drop a point.
    minAttackPower = std::floor(maxAttackPower * 0.9f);
}

float PlayerData::GetDPS() const {
    // Ties go to the even number: a draw of 28.5 gives 28, and 29.5 gives 30.
    return static_cast<float>(Numbers::RoundToEven(Random::Range(minAttackPower, maxAttackPower)));
}

std::string PlayerData::GetStatString() const {
    const auto line = [](const char* label, float value) {
        return std::string(label) + " " + Numbers::FloatToString(value) + "\n";
    };
    std::string s;
    s += line("무기 공격력", weaponDamage);
    s += line("공격속도", attackSpeed);
    // Raw points are scaled for display only and the fields keep their raw values: 25 defence
    // prints as 2.5, and 250 raw points of a ratio print as 0.5.
    s += line("방어력", defend / 10);
    s += line("체력", health);
    s += line("스킬데미지", skillDamage / 500);
    s += line("이동속도", moveSpeed);
    s += line("보스데미지", bossDamage / 500);
    s += line("보스 방어구 관통력", bossIgnoreDefend / 500);
    s += line("스킬 가속", skillcool / 500);
    s += line("치명타 확률", critical / 500);
    // The base multiplier 1.5 is added here, so 250 raw points print as 2.
    s += line("치명타 데미지", criDamage / 500 + 1.5f);
    s += line("추가 데미지", damagePer / 500);
    s += line("회피력", evasion / 500);
    s += line("방어구 관통력", ignoreDefend / 500);
    s += line("추가 공격력", plusDamage);
    return s;
}

void PlayerData::TakeOffEquipment(int type) {
    EquipmentInventory* inv = EquipmentInventory::instance;
    if (!inv || type < 0 || type >= static_cast<int>(inv->equipments.size())) return;
    if (!inv->equipments[type]) return;
    // The slot must be empty before the rebuild, or the removed piece would still be summed.
    inv->equipments[type] = nullptr;
    GetAllStat();
    // The saved record carries the statistics of the set it is saved with.
    SaveGroup::Run([&] {
        inv->SaveInventory();
        SavePlayer();
    });
}

bool PlayerData::SavePlayer() const {
    // The record is its own owner key. Inside a group its fields are read when the group ends, so
    // changes made after this call are saved too.
    return SaveGroup::Save(this, [this] { return SaveLayout::SavePlayerData(*this); });
}
