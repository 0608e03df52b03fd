// The player record's statistics rebuilt from the equipped set, the attack power, the statistics text and
// taking a piece off.

#include "equipment/PlayerData.h"

#include "equipment/DataPathManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "equipment/TestProgress.h"
#include "equipment/EquipmentInventory.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks how a player record's derived statistics follow from the worn pieces. Piece builds a bare
// piece from a kind and a map of stat id to value; the tests put such pieces into the inventory's
// slots, call GetAllStat and read the fields of data. GetAllStat is handed no inventory and works
// on the one started in SetUp, so Start has to run before a slot is filled. Each call begins again
// from base values, 50 health and 4 move speed, while money and level stay outside the rebuild.
std::shared_ptr<Equipment> Piece(int kind, std::map<int, float> stats) {
    auto e = std::make_shared<Equipment>();
    e->armorType = kind;
    e->stats = std::move(stats);
    return e;
}

class PlayerDataFixture : public ProgressFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because Start reads the saved inventory, so the store has to
        // be open by then.
        ProgressFixture::SetUp();
        inventory.Start();
    }
    PlayerData data;
    EquipmentInventory inventory;
};

TEST_F(PlayerDataFixture, NothingEquipped) {
    data.money = 77;
    data.level = 3;
    // A stale value: the rebuild must reset a statistic, not add to what it held.
    data.critical = 999;
    data.GetAllStat();
    EXPECT_EQ(data.health, 50);
    EXPECT_EQ(data.moveSpeed, 4);
    EXPECT_EQ(data.attackSpeed, 1);  // raised from 0
    EXPECT_EQ(data.maxAttackPower, 1);
    EXPECT_EQ(data.minAttackPower, 0);
    EXPECT_EQ(data.critical, 0);
    EXPECT_EQ(data.money, 77);  // never touched
    EXPECT_EQ(data.level, 3);
}

TEST_F(PlayerDataFixture, AttackPowerRoundsHalvesToEven) {
    // The maximum is weapon attack x (1 + plusDamage), with halves rounded to even; the minimum is
    // 0.9 of that rounded maximum with the fraction dropped. So 13.5 gives 14, then 12.6 and 12,
    // while 12.5 gives 12, then 10.8 and 10.
    struct Case {
        float weaponAttack;
        float plusDamage;
        float max, min;
    } cases[] = {
        {12.5f, 0, 12, 10},
        {13.5f, 0, 14, 12},
        {20, 0.5f, 30, 27},  // 30 x 0.9 must not fall to 26
        {10, 0, 10, 9},
    };
    for (const auto& c : cases) {
        // Empties all six slots, or the third case's bonus in slot 4 would carry over and turn the
        // last case's 10 into 15.
        inventory.equipments.assign(6, nullptr);
        inventory.equipments[2] = Piece(2, {{0, c.weaponAttack}});
        if (c.plusDamage != 0) inventory.equipments[4] = Piece(4, {{20, c.plusDamage}});
        data.GetAllStat();
        EXPECT_EQ(data.maxAttackPower, c.max) << c.weaponAttack;
        EXPECT_EQ(data.minAttackPower, c.min) << c.weaponAttack;
        EXPECT_EQ(data.attackSpeed, 1);
    }
}

TEST_F(PlayerDataFixture, WithoutAWeaponTheBonusAloneCounts) {
    inventory.equipments[0] = Piece(0, {{0, 1.5f}, {2, 4}, {3, 7}});  // a helmet's id 0 is attack-power bonus
    data.GetAllStat();
    EXPECT_EQ(data.plusDamage, 1.5f);
    EXPECT_EQ(data.weaponDamage, 0);
    // With no weapon, 1 + 1.5 stands by itself instead of being multiplied by a weapon attack of
    // zero.
    EXPECT_EQ(data.maxAttackPower, 2);  // 2.5 to even
    EXPECT_EQ(data.defend, 4);
    EXPECT_EQ(data.health, 57);
}

TEST_F(PlayerDataFixture, PenetrationIsReplacedNotSummed) {
    inventory.equipments[0] = Piece(0, {{19, 30}});
    inventory.equipments[1] = Piece(1, {{19, 40}});
    data.GetAllStat();
    EXPECT_EQ(data.ignoreDefend, 40);
    // The later slot wins, not the larger value: 40 in slot 1 replaces 30, and after the swap 30
    // replaces 40.
    std::swap(inventory.equipments[0], inventory.equipments[1]);
    data.GetAllStat();
    EXPECT_EQ(data.ignoreDefend, 30);
}

TEST_F(PlayerDataFixture, EveryStatIdReachesItsField) {
    // Most values equal their id, so one that lands in the wrong field shows. Health and move
    // speed add to their base, 50 + 3 and 4 + 0.1.
    inventory.equipments[3] = Piece(3, {{1, 0.5f},  {2, 2},   {3, 3},   {10, 10}, {11, 0.1f}, {12, 12}, {13, 13},
                                        {14, 14},   {15, 15}, {16, 16}, {17, 17}, {18, 18},   {20, 20}});
    data.GetAllStat();
    EXPECT_EQ(data.attackSpeed, 1);  // 0.5 raised to 1
    EXPECT_EQ(data.defend, 2);
    EXPECT_EQ(data.health, 53);
    EXPECT_EQ(data.skillDamage, 10);
    EXPECT_FLOAT_EQ(data.moveSpeed, 4.1f);
    EXPECT_EQ(data.bossDamage, 12);
    EXPECT_EQ(data.bossIgnoreDefend, 13);
    EXPECT_EQ(data.skillcool, 14);
    EXPECT_EQ(data.critical, 15);
    EXPECT_EQ(data.criDamage, 16);
    EXPECT_EQ(data.damagePer, 17);
    EXPECT_EQ(data.evasion, 18);
    EXPECT_EQ(data.plusDamage, 20);
}

TEST_F(PlayerDataFixture, UnknownIdsChangeNothing) {
    PlayerData before;
    before.GetAllStat();
    PlayerData after = before;
    for (int id : {4, 5, 9, 21, -1, 100}) after.AddStatus(id, 10);
    EXPECT_EQ(SaveLayout::ToJson(after), SaveLayout::ToJson(before));
}

TEST_F(PlayerDataFixture, GetDPSDrawsWholeHitsBetweenMinAndMax) {
    data.minAttackPower = 10;
    data.maxAttackPower = 12;
    std::set<float> seen;
    // Both ends are inclusive; 500 draws make it practically certain that each of the three values
    // turns up.
    for (int i = 0; i < 500; ++i) seen.insert(data.GetDPS());
    EXPECT_EQ(seen, (std::set<float>{10, 11, 12}));
    data.minAttackPower = data.maxAttackPower = 12.5f;
    EXPECT_EQ(data.GetDPS(), 12);
}

TEST_F(PlayerDataFixture, StatStringHasFifteenLines) {
    // The fields hold raw points and the text shows them converted: defence is divided by 10 (55
    // gives 5.5), the rates by 500 (250 gives 0.5), and critical damage starts from 1.5 even at 0
    // points.
    data.weaponDamage = 20;
    data.attackSpeed = 1.5f;
    data.defend = 55;
    data.health = 80;
    data.skillDamage = 250;
    data.moveSpeed = 4;
    data.bossDamage = 100;
    data.bossIgnoreDefend = 50;
    data.skillcool = 500;
    data.critical = 40;
    data.criDamage = 0;
    data.damagePer = 25;
    data.evasion = 5;
    data.ignoreDefend = 1;
    data.plusDamage = 0.75f;
    EXPECT_EQ(data.GetStatString(),
              "무기 공격력 20\n"
              "공격속도 1.5\n"
              "방어력 5.5\n"
              "체력 80\n"
              "스킬데미지 0.5\n"
              "이동속도 4\n"
              "보스데미지 0.2\n"
              "보스 방어구 관통력 0.1\n"
              "스킬 가속 1\n"
              "치명타 확률 0.08\n"
              "치명타 데미지 1.5\n"
              "추가 데미지 0.05\n"
              "회피력 0.01\n"
              "방어구 관통력 0.002\n"
              "추가 공격력 0.75\n");
}

TEST_F(PlayerDataFixture, TakingOffAnEmptySlotSavesNothing) {
    data.TakeOffEquipment(3);
    EXPECT_FALSE(SaveStore::Get().KeyExists(SaveKeys::equipedData, DataPathManager::equipment_Inven_FilePath));

    inventory.equipments[2] = Piece(2, {{0, 20}, {1, 1.5f}});
    data.GetAllStat();
    EXPECT_EQ(data.maxAttackPower, 20);
    // Taking a piece off empties the slot, rebuilds the statistics and saves the set in one call;
    // no separate GetAllStat is needed.
    data.TakeOffEquipment(2);
    EXPECT_EQ(inventory.equipments[2], nullptr);
    EXPECT_EQ(data.maxAttackPower, 1);
    Relaunch();
    const auto stored = SaveLayout::LoadEquipedSet();
    ASSERT_EQ(stored.size(), 6u);
    for (const auto& slot : stored) EXPECT_EQ(slot, nullptr);
}

}  // namespace
