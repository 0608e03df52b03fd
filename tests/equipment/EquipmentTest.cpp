// Equipment pieces: statistic rolls by kind and tier, upgrade steps, fusion with its cap ladder and rank
// bonuses, the damage figure, the labels and display values, and independent copies.

#include "equipment/Equipment.h"

#include "equipment/TestProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using EquipmentFixture = ProgressFixture;

// b x k rounded to cents, worked out in integers so it does not share the code's float path.
std::set<float> Multiples(int bPercent, int kFrom, int kTo) {
    std::set<float> out;
    // The product stays an integer until the single division at the end. For 160 and k = 14 it is
    // 2240, which becomes 22.4.
    for (int k = kFrom; k <= kTo; ++k) out.insert(static_cast<float>(bPercent * k) / 100.0f);
    return out;
}

// The code under test scales in floats and may differ from the exact value in the last digits. The
// tolerance takes that in, yet is far smaller than the gap between neighbouring entries, so a
// wrong roll can't pass as the next one.
bool InSet(const std::set<float>& set, float v) {
    for (float s : set)
        if (std::fabs(s - v) < 1e-4f) return true;
    return false;
}

TEST_F(EquipmentFixture, BaseRollsByKindAndTier) {
    // Each case lists the only values a statistic may take, as a whole-number roll times the
    // tier's factor: 1 at tier 0, 1.3 at tier 2, 1.45 at tier 3 and 1.6 at tier 4. A tier 2 helmet
    // thus rolls id 2 between 3.9 and 11.7. The weapon's id 1 stays at 1.5 in both tiers, so the
    // factor must not be applied to it.
    struct Case {
        int kind, tier;
        std::map<int, std::set<float>> allowed;
    } cases[] = {
        {2, 0, {{0, Multiples(100, 10, 14)}, {1, {1.5f}}}},
        {2, 4, {{0, Multiples(160, 10, 14)}, {1, {1.5f}}}},  // 16 to 22.4
        {0, 2, {{2, Multiples(130, 3, 9)}, {3, Multiples(130, 5, 14)}, {0, {1.3f, 2.6f}}}},
        {4, 3, {{2, Multiples(145, 3, 9)}, {3, Multiples(145, 5, 14)}, {0, {1.45f, 2.9f}}}},
    };
    for (const auto& c : cases) {
        // Gathers the distinct values over all 300 pieces, so the check after the loop can tell a
        // range that is cut short from a full one. It counts exact floats, which means the same
        // roll has to produce the same float each time.
        std::map<int, std::set<float>> seen;
        for (int i = 0; i < 300; ++i) {
            auto piece = DataManager::FetchEquipmentByRankAndType(c.kind, c.tier);
            ASSERT_TRUE(piece);
            EXPECT_EQ(piece->itemRank, 0);
            EXPECT_EQ(piece->equipmentTier, c.tier);
            EXPECT_EQ(piece->maxUpgradeNumber, 10);
            ASSERT_EQ(piece->stats.size(), c.allowed.size());
            for (const auto& [statId, value] : piece->stats) {
                // Stops before the lookup below, since at() throws for an id that isn't in the
                // table.
                ASSERT_TRUE(c.allowed.count(statId)) << "kind " << c.kind << " rolled id " << statId;
                EXPECT_TRUE(InSet(c.allowed.at(statId), value)) << "kind " << c.kind << " id " << statId << " = " << value;
                seen[statId].insert(value);
            }
        }
        for (const auto& [statId, values] : c.allowed)
            EXPECT_EQ(seen[statId].size(), values.size()) << "kind " << c.kind << " id " << statId << " missed values";
    }
}

TEST_F(EquipmentFixture, WeaponAttackStepGrowsEveryTwentyLevels) {
    // The step for a weapon's id 0 is 1 plus the level divided by 20 in whole numbers: level 19
    // gives 1, level 20 gives 2 and level 40 gives 3.
    struct Case {
        int level;
        float added;
    } cases[] = {{0, 1}, {19, 1}, {20, 2}, {39, 2}, {40, 3}};
    for (const auto& c : cases) {
        Equipment e;
        e.armorType = 2;
        e.stats = {{0, 10}, {1, 1.5f}};
        e.upgradeNumber = c.level;
        e.UpgradeItem(0, 1);
        EXPECT_EQ(e.stats[0], 10 + c.added) << "level " << c.level;
        // This overload takes a statistic id and a number of steps and doesn't count as an upgrade
        // level, so both calls use the same step size. At level 20 the attack goes from 10 to 12,
        // then by two more steps to 16, which is 10 + 3 x 2.
        e.UpgradeItem(0, 2);
        EXPECT_EQ(e.stats[0], 10 + 3 * c.added) << "level " << c.level;
    }
}

TEST_F(EquipmentFixture, UpgradeStepRanges) {
    // Lowest and highest gain of a single step for each id. Id 1 has the range 0 to 0, meaning
    // that upgrades must leave it alone.
    struct Case {
        int statId;
        float lo, hi;
    } cases[] = {{2, 4, 7},     {3, 4, 5},     {10, 1, 1.5f},  {11, 0.006f, 0.01f}, {12, 1.5f, 2}, {13, 1.5f, 2},
                 {14, 1, 1.5f}, {15, 1, 1.5f}, {16, 1.5f, 2},  {17, 1, 1.5f},       {18, 1, 1.5f}, {19, 1, 1.5f},
                 {20, 0.4f, 0.8f}, {1, 0, 0}};
    for (const auto& c : cases) {
        for (int i = 0; i < 200; ++i) {
            Equipment e;
            e.stats = {{c.statId, 100}};
            e.UpgradeItem(c.statId, 1);
            // Starting from 100 makes the gain a plain difference. Floats near 100 are spaced far
            // more finely than the 1e-4 allowed, so rounding in the subtraction can't fail a
            // correct step.
            const float added = e.stats[c.statId] - 100;
            EXPECT_GE(added, c.lo - 1e-4f) << c.statId;
            EXPECT_LE(added, c.hi + 1e-4f) << c.statId;
            if (c.statId == 2 || c.statId == 3) {
                EXPECT_EQ(added, std::floor(added)) << "whole steps for " << c.statId;
            }
        }
    }
}

TEST_F(EquipmentFixture, OneUpgradeLevelRecordsItsCostAndLeavesAttackSpeed) {
    auto weapon = DataManager::FetchEquipmentByRankAndType(2, 1);
    std::vector<int> sounds;
    // The hook is shared by all pieces and the lambda refers to a local vector, so it is cleared
    // again after the two upgrades. Left in place, it would write to a vector that no longer
    // exists once the test returns.
    Equipment::playSoundEffect = [&](int id) { sounds.push_back(id); };
    const float attack = weapon->stats[0];
    ASSERT_TRUE(weapon->CanUpgrade());
    // This overload takes scrolls, gold and whether to play the sound, and raises the level by
    // one. Costs add up on the piece: 3 + 4 = 7 scrolls and 1200.5 + 800 = 2000.5 gold. Only the
    // first call asks for the sound, so the hook fires once.
    weapon->UpgradeItem(3, 1200.5f, true);
    weapon->UpgradeItem(4, 800, false);
    Equipment::playSoundEffect = nullptr;
    EXPECT_EQ(weapon->upgradeNumber, 2);
    EXPECT_EQ(weapon->scrollNum, 7);
    EXPECT_FLOAT_EQ(weapon->usedMoney, 2000.5f);
    // Levels 0 and 1 both lie below 20, so each upgrade adds 1 to the attack.
    EXPECT_FLOAT_EQ(weapon->stats[0], attack + 2);
    EXPECT_EQ(weapon->stats[1], 1.5f);
    EXPECT_EQ(sounds, std::vector<int>{15});
    weapon->upgradeNumber = weapon->maxUpgradeNumber;
    EXPECT_FALSE(weapon->CanUpgrade());
}

TEST_F(EquipmentFixture, FusionCapLadderAndWeaponBonus) {
    auto weapon = DataManager::FetchEquipmentByRankAndType(2, 0);
    std::vector<int> caps{weapon->maxUpgradeNumber};
    float attack = weapon->stats[0];
    // Each fusion raises the rank by one and moves the level cap along the ladder checked at the
    // end, which grows by 10 twice and by 20 from then on.
    for (int rank = 1; rank <= 5; ++rank) {
        weapon->FusionUp(false);
        caps.push_back(weapon->maxUpgradeNumber);
        EXPECT_EQ(weapon->itemRank, rank);
        EXPECT_FLOAT_EQ(weapon->stats[1], 1.5f + 0.25f * rank);
        // three free steps of 1 at level 0, then 3 x the new rank
        EXPECT_FLOAT_EQ(weapon->stats[0], attack + 3 + 3.0f * rank);
        // The gain is measured from the previous rank and not from the start. Rank 1 adds 3 + 3 =
        // 6 and rank 2 adds 3 + 6 = 9, which makes 60 in all by rank 5.
        attack = weapon->stats[0];
        EXPECT_EQ(weapon->stats.size(), 2u + rank);  // one ability per rank
    }
    EXPECT_EQ(caps, (std::vector<int>{10, 20, 30, 50, 70, 90}));
    EXPECT_EQ(weapon->upgradeNumber, 0);
}

// Bounds of a fresh ability after `steps` upgrade steps on a tier-0 piece.
struct AbilityBounds {
    // The range of the first roll, then the range that one upgrade step adds. After n steps the
    // value must lie between baseLo + n x stepLo and baseHi + n x stepHi.
    float baseLo, baseHi, stepLo, stepHi;
};
// Holds all eleven abilities, ids 10 to 20. The numbers are unscaled, so they fit tier 0 pieces
// only; a higher tier multiplies the first roll.
const std::map<int, AbilityBounds> kAbility = {
    {10, {5, 9, 1, 1.5f}},  {11, {0.04f, 0.08f, 0.006f, 0.01f}}, {12, {7, 14, 1.5f, 2}}, {13, {7, 13, 1.5f, 2}},
    {14, {5, 9, 1, 1.5f}},  {15, {5, 9, 1, 1.5f}},               {16, {8, 15, 1.5f, 2}}, {17, {5, 10, 1, 1.5f}},
    {18, {5, 9, 1, 1.5f}},  {19, {5, 9, 1, 1.5f}},               {20, {5, 9, 0.4f, 0.8f}}};

TEST_F(EquipmentFixture, FusingAtLevelFiveKeepsTheLevelAndCatchesTheNewAbilityUp) {
    for (int trial = 0; trial < 50; ++trial) {
        auto helmet = DataManager::FetchEquipmentByRankAndType(0, 0);
        // Five levels stay under the first cap of 10, so the fusion that follows happens at a
        // level above zero and has something to catch up on.
        for (int i = 0; i < 5; ++i) helmet->UpgradeItem(1, 100.0f, false);
        // Has to be a copy taken before the fusion, because the same map then changes in place. It
        // also serves to find the new ability, which is the one id it lacks.
        const auto before = helmet->stats;
        const int scrolls = helmet->scrollNum;
        const float gold = helmet->usedMoney;

        helmet->FusionUp(false);
        EXPECT_EQ(helmet->maxUpgradeNumber, 20);
        EXPECT_EQ(helmet->upgradeNumber, 5);
        EXPECT_EQ(helmet->itemRank, 1);
        EXPECT_EQ(helmet->scrollNum, scrolls);
        EXPECT_EQ(helmet->usedMoney, gold);
        EXPECT_EQ(helmet->specialSkills.size(), 1u);

        // every old statistic: three free steps (id 0 steps by 1 below level 20), the defence rank bonus of 2
        EXPECT_FLOAT_EQ(helmet->stats[0], before.at(0) + 3);
        // Three steps of 4 to 7 plus the bonus of 2 make a gain between 14 and 23. Id 3, checked
        // next, has steps of 4 to 5 and no rank bonus, so it gains 12 to 15.
        EXPECT_GE(helmet->stats[2], before.at(2) + 3 * 4 + 2);
        EXPECT_LE(helmet->stats[2], before.at(2) + 3 * 7 + 2);
        EXPECT_GE(helmet->stats[3], before.at(3) + 3 * 4);
        EXPECT_LE(helmet->stats[3], before.at(3) + 3 * 5);

        // the new ability: its roll, 5 catch-up steps and the same 3 free steps
        ASSERT_EQ(helmet->stats.size(), 4u);
        int added = -1;
        for (const auto& [statId, value] : helmet->stats)
            if (!before.count(statId)) added = statId;
        // Also catches the case where no new id was found: added is then still -1, which isn't in
        // the table.
        ASSERT_TRUE(kAbility.count(added));
        const auto& b = kAbility.at(added);
        // The 8 is the five catch-up steps plus the three free ones. For id 10 the value must lie
        // between 5 + 8 x 1 = 13 and 9 + 8 x 1.5 = 21.
        EXPECT_GE(helmet->stats[added], b.baseLo + 8 * b.stepLo - 1e-3f) << added;
        EXPECT_LE(helmet->stats[added], b.baseHi + 8 * b.stepHi + 1e-3f) << added;
    }
}

TEST_F(EquipmentFixture, AbilitiesAreDistinctAndScaledByTier) {
    Equipment e;
    e.equipmentTier = 4;
    std::set<int> ids;
    // There are exactly eleven abilities, so eleven draws have to return each id once. A draw that
    // could repeat an ability already on the piece would almost surely leave the set short. Each
    // draw also stores its rolled value in stats, which the checks on id 11 read.
    for (int i = 0; i < 11; ++i) ids.insert(e.GetRandomAbility());
    EXPECT_EQ(ids.size(), 11u);
    EXPECT_EQ(*ids.begin(), 10);
    EXPECT_EQ(*ids.rbegin(), 20);
    // id 11 rolls 0.04 to 0.08, times 1.4 at tier 4, kept to three decimals
    EXPECT_GE(e.stats[11], 0.056f - 1e-4f);
    EXPECT_LE(e.stats[11], 0.112f + 1e-4f);
    // A value kept to three decimals becomes a whole number when multiplied by 1000, within float
    // precision.
    EXPECT_FLOAT_EQ(e.stats[11] * 1000, std::round(e.stats[11] * 1000));
}

TEST_F(EquipmentFixture, DamageFigure) {
    Equipment weapon;
    weapon.armorType = 2;
    weapon.stats = {{0, 12.5f}, {1, 1.5f}};
    // The figure is attack times attack speed, rounded to a whole number with halves going to the
    // even neighbour. Ordinary rounding up would turn the second case into 23.
    EXPECT_EQ(weapon.GetDPS(), 19);  // 18.75
    weapon.stats = {{0, 15}, {1, 1.5f}};
    EXPECT_EQ(weapon.GetDPS(), 22);  // 22.5 to even
    Equipment helmet;
    // The helmet has an id 0 value too, but on a helmet it isn't weapon attack, so the figure
    // stays 0.
    helmet.stats = {{0, 2}, {2, 5}, {3, 9}};
    EXPECT_EQ(helmet.GetDPS(), 0);
}

TEST_F(EquipmentFixture, LabelsAndDisplayValues) {
    Equipment e;
    // The displayed value is rounded up to one decimal: 7.21 becomes 7.3. Id 11 is multiplied by
    // 10 first, so 0.061 becomes 0.61 and shows as 0.7. Values that already have one decimal, such
    // as 6.3 and 0.4, must not be pushed up to the next tenth by float error.
    e.stats = {{0, 12.5f}, {3, 9}, {11, 0.061f}, {12, 6.3f}, {15, 7.21f}, {20, 0.4f}, {7, 1}};
    struct Case {
        int statId;
        float display;
        const char* info;
    } cases[] = {
        {0, 12.5f, "무기 공격력: 12.5"}, {3, 9, "체력: 9"},       {11, 0.7f, "이동 속도: 0.7"},
        {12, 6.3f, "보스 피해: 6.3"},    {15, 7.3f, "치명타: 7.3"}, {20, 0.4f, "공격력: 0.4"},
        {2, 0, "없음"},                  {19, 0, "없음"},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(e.GetStatInfoByFlaot(c.statId), c.display) << c.statId;
        EXPECT_EQ(e.GetStatInfo(c.statId), c.info) << c.statId;
    }
    // The label depends on the piece actually having the statistic. Id 16 is a known ability but
    // absent here, so it gets the same "none" text as the missing ids above.
    EXPECT_EQ(e.GetStatStringInfo(16), "없음");
    EXPECT_EQ(e.GetStatStringInfo(11), "이동 속도");
    EXPECT_EQ(e.GetStatStringInfo(7), "");  // present but outside the table
}

TEST_F(EquipmentFixture, NameInTierColourRankInRankColour) {
    Equipment e;
    e.item_Name = "번개 시위";
    // Tier and rank are set to different values so that a mix-up of the two colours would show:
    // the name must use the colour of tier 3 and the rank label that of rank 5.
    e.equipmentTier = 3;
    e.itemRank = 5;
    EXPECT_EQ(e.GetNameString(), "<color=#7103C3>번개 시위</color>");
    EXPECT_EQ(e.GetRankString(), "<color=#ba003B>마도구</color>");
    e.itemRank = 0;
    EXPECT_EQ(e.GetRankString(), "<color=#ffffff>일반</color>");
    // Beyond the last rank the result is entirely empty, without even the colour tags.
    e.itemRank = 6;
    EXPECT_EQ(e.GetRankString(), "");
    EXPECT_EQ(e.GetSort(), 0);
    e.armorType = 4;
    EXPECT_EQ(e.GetSort(), 4);
}

TEST_F(EquipmentFixture, CopiesAreIndependent) {
    auto source = DataManager::FetchEquipmentByRankAndType(3, 2);
    // Fusing first gives the source a special skill entry and a rank above zero, so the copy has
    // non-default content to carry over.
    source->FusionUp(false);
    source->isStatus = true;
    source->info = "설명";
    source->maxNum = 9;
    source->num = 4;
    source->potentials = {3};
    const auto statsBefore = source->stats;

    Equipment copy;
    copy.CopyEquipment(*source);
    // Changes the copy's map in place, and the two lines after it extend its lists. If any
    // container were shared, the source's statistics or list sizes would differ below.
    copy.UpgradeItem(0, 0.0f, false);
    copy.specialSkills.push_back(11001);
    copy.potentials.push_back(4);
    EXPECT_EQ(source->stats, statsBefore);
    EXPECT_EQ(source->specialSkills.size(), 1u);
    EXPECT_EQ(source->potentials, std::vector<int>{3});
    EXPECT_EQ(copy.num, 4);
    EXPECT_EQ(copy.itemRank, 1);
    EXPECT_EQ(copy.sprite, source->sprite);
    // not copied
    EXPECT_FALSE(copy.isStatus);
    EXPECT_EQ(copy.info, "");
    EXPECT_EQ(copy.maxNum, 0);

    // CopyItem hands back the base type, so the cast checks that the clone is still a full
    // Equipment and hasn't been cut down to an Item.
    auto clone = std::dynamic_pointer_cast<Equipment>(source->CopyItem());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->stats, source->stats);
}

}  // namespace
