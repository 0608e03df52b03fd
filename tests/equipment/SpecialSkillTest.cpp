// Special skills: how many a piece gains by rank, what each rank may roll, the repair of old pieces and
// the description text.

#include "equipment/Equipment.h"

#include "equipment/SpecialSkillCode.h"
#include "equipment/TestProgress.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using SpecialSkillFixture = ProgressFixture;

// The cases show a code as kind * 10000 + copies * 1000 + rune id: 12003 is kind 1, two copies,
// rune 3. The id is the last two digits, so 11105 still gives 5, but its non-zero hundreds digit
// makes it malformed. Kind 3 and zero copies are refused as well, while id 0 is valid.
TEST(SpecialSkillCode, Decoding) {
    struct Case {
        int code, kind, copies, runeId;
        bool stat, wellFormed;
    } cases[] = {
        {11003, 1, 1, 3, true, true},   {12003, 1, 2, 3, true, true},  {21007, 2, 1, 7, false, true},
        {22007, 2, 2, 7, false, true},  {32001, 3, 2, 1, false, false}, {12000, 1, 2, 0, true, true},
        {999, 0, 0, 99, false, false},  {10500, 1, 0, 0, true, false},  {11105, 1, 1, 5, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpecialSkillCode::Kind(c.code), c.kind) << c.code;
        EXPECT_EQ(SpecialSkillCode::Copies(c.code), c.copies) << c.code;
        EXPECT_EQ(SpecialSkillCode::ItemId(c.code), c.runeId) << c.code;
        EXPECT_EQ(SpecialSkillCode::IsStat(c.code), c.stat) << c.code;
        EXPECT_EQ(SpecialSkillCode::IsWellFormed(c.code), c.wellFormed) << c.code;
    }
    EXPECT_EQ(SpecialSkillCode::Make(2, 1, 24), 21024);
}

// The first argument of the fetch is the armour type (4, a ring) and the second the tier, the
// reverse of the order in its name. The five fusions take the ring from rank 0 to rank 5. Rank 2
// adds no skill, hence the repeated 1, and the counts match those in RightCountByRank.
TEST_F(SpecialSkillFixture, GainedSkillsAfterEachFusion) {
    auto ring = DataManager::FetchEquipmentByRankAndType(4, 0);
    std::vector<size_t> counts;
    for (int i = 0; i < 5; ++i) {
        ring->FusionUp(false);
        counts.push_back(ring->specialSkills.size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 2, 3, 4}));
}

TEST_F(SpecialSkillFixture, RightCountByRank) {
    Equipment e;
    const int expected[] = {-1, 1, 1, 2, 3, 4};
    for (int rank = 0; rank <= 5; ++rank) {
        e.itemRank = rank;
        EXPECT_EQ(e.GetRightSpcialCount(), expected[rank]) << rank;
    }
}

// Rolls `trials` codes for a piece of `rank` and sorts them.
struct Rolled {
    // The first four counters split the rolls by kind and by copies, so together they add up to
    // the number of trials.
    int statOne = 0, statTwo = 0, abilityOne = 0, abilityTwo = 0;
    std::map<int, int> abilityRanks;  // run item rank -> count
    // Counts stat codes whose rune id is above 10, which no roll may give.
    int badStatId = 0;
};

Rolled Roll(int rank, int trials) {
    Equipment e;
    e.itemRank = rank;
    // One placeholder entry gives RerollSpecialSkill(0) an index to overwrite; each trial then
    // replaces the code of the trial before.
    e.specialSkills = {0};
    Rolled out;
    for (int i = 0; i < trials; ++i) {
        e.RerollSpecialSkill(0);
        const int code = e.specialSkills[0];
        const int copies = SpecialSkillCode::Copies(code);
        if (SpecialSkillCode::IsStat(code)) {
            (copies == 2 ? out.statTwo : out.statOne)++;
            if (SpecialSkillCode::ItemId(code) > 10) out.badStatId++;
        } else {
            EXPECT_EQ(SpecialSkillCode::Kind(code), 2) << code;
            (copies == 2 ? out.abilityTwo : out.abilityOne)++;
            // The first argument, true, picks the ability runes, which have their own numbering
            // apart from the stat runes.
            auto rune = RunItemData::Find(true, SpecialSkillCode::ItemId(code));
            EXPECT_TRUE(rune) << code;
            // EXPECT_TRUE only records a failure and goes on, so the pointer needs its own check
            // before it is read.
            if (rune) out.abilityRanks[rune->itemRank]++;
        }
    }
    return out;
}

TEST_F(SpecialSkillFixture, WhatEachRankMayRoll) {
    const int trials = 4000;
    for (int rank : {0, 1}) {
        const Rolled r = Roll(rank, trials);
        // One-copy stat rolls equal to the number of trials leave no room for any other outcome,
        // so the other counters need no check.
        EXPECT_EQ(r.statOne, trials) << "rank " << rank << " rolls one-copy stat runes only";
        EXPECT_EQ(r.badStatId, 0);
    }
    // Not const, because operator[] on the map below may insert a key. The checks for absence use
    // count(), which adds nothing.
    Rolled r2 = Roll(2, trials);
    const double abilityShare = static_cast<double>(r2.abilityOne + r2.abilityTwo) / trials;
    // With 4000 trials at 0.25 the standard deviation is about 0.007, so a margin of 0.03 is more
    // than four of them. The seed set in SetUp also makes the rolls repeatable.
    EXPECT_NEAR(abilityShare, 0.25, 0.03);
    EXPECT_EQ(r2.statTwo + r2.abilityTwo, 0) << "no two-copy skill below rank 3";
    EXPECT_EQ(r2.abilityRanks.count(3), 0u) << "no rank-3 ability rune below rank 4";
    EXPECT_GT(r2.abilityRanks[2], 0);

    const Rolled r3 = Roll(3, trials);
    EXPECT_GT(r3.statTwo, 0);
    EXPECT_GT(r3.abilityTwo, 0);
    EXPECT_EQ(r3.abilityRanks.count(3), 0u);

    Rolled r4 = Roll(4, trials);
    EXPECT_GT(r4.abilityRanks[3], 0);
    EXPECT_EQ(r4.badStatId, 0);
}

TEST_F(SpecialSkillFixture, RepairOfAnOldTierFourPiece) {
    auto cloak = DataManager::FetchEquipmentByRankAndType(1, 4);
    const int builtIn = cloak->specialSkill_1;
    ASSERT_GT(builtIn, 0) << "every tier-4 template carries a built-in skill";
    cloak->specialSkill_1 = 11001;  // a stale copy of the template's skill
    // A code in specialSkill_2 marks the old layout. The repair moves it to the front of
    // specialSkills and zeroes the field, so a second repair finds nothing to move.
    cloak->specialSkill_2 = 11005;

    cloak->RepairSpecialSkill2();
    EXPECT_EQ(cloak->specialSkill_2, 0);
    EXPECT_EQ(cloak->itemRank, 3);
    // Three skills, one more than the right count of 2 for rank 3: the moved skill comes on top.
    // The repair fills up missing skills but does not trim extra ones, as the second call below
    // confirms.
    ASSERT_EQ(cloak->specialSkills.size(), 3u);
    EXPECT_EQ(cloak->specialSkills[0], 11005);
    EXPECT_EQ(cloak->specialSkill_1, builtIn);
    EXPECT_EQ(cloak->maxUpgradeNumber, 50);  // 10 -> 20 -> 30 -> 50

    // Repairing again changes nothing more.
    const auto skills = cloak->specialSkills;
    cloak->RepairSpecialSkill2();
    EXPECT_EQ(cloak->specialSkills, skills);
    EXPECT_EQ(cloak->itemRank, 3);
}

TEST_F(SpecialSkillFixture, RepairFillsMissingSkillsAndFixesAttackSpeed) {
    auto bow = DataManager::FetchEquipmentByRankAndType(2, 1);
    bow->itemRank = 4;  // an old piece: rank without its skills
    bow->stats[1] = 9;
    bow->RepairSpecialSkill2();
    // Rank 4 calls for 3 skills, and the piece started with too few for its rank.
    EXPECT_EQ(bow->specialSkills.size(), 3u);
    EXPECT_EQ(bow->stats[1], 2.5f);
    for (int code : bow->specialSkills) EXPECT_TRUE(SpecialSkillCode::IsWellFormed(code)) << code;

    // The right count of -1 has to be compared as a signed number; converted to size_t it would
    // become a huge count to fill.
    auto plain = DataManager::FetchEquipmentByRankAndType(0, 0);
    plain->RepairSpecialSkill2();
    EXPECT_TRUE(plain->specialSkills.empty()) << "rank 0 should have -1 skills, so none are added";
}

TEST_F(SpecialSkillFixture, DescriptionNamesTheRuneAndTheCopies) {
    // Without the lobby the shared run-item list answers; with it, the lobby's lists.
    EXPECT_EQ(Equipment::GetSpecialSkillInfo(12003), "<color=#28b62b>마력의 룬</color>을(를)2개 가지고 시작합니다");
    InventoryManager lobby;
    lobby.Start();
    EXPECT_EQ(Equipment::GetSpecialSkillInfo(22007), "<color=#037afd>즉사의 룬</color>을(를)2개 가지고 시작합니다");
    EXPECT_EQ(Equipment::GetSpecialSkillInfo(21017), "<color=#c00000>부활의 룬</color>을(를)1개 가지고 시작합니다");
}

TEST_F(SpecialSkillFixture, AMissingRuneStartsTheRepair) {
    GameController controller;
    AlertManager alerts;
    alerts.Start();
    EquipmentInventory inventory;
    inventory.Start();
    UIPanelInfo itemPanel;
    itemPanel.OnToggle();
    // The capture must exist before the lookup, since it collects lines only while it is alive.
    LogLines log;

    // 21099 decodes to one copy of ability rune 99, which does not exist. The lookup answers with
    // an empty text and, as side effects, closes the open panel, starts the repair with its alert
    // and writes a log line.
    EXPECT_EQ(Equipment::GetSpecialSkillInfo(21099), "");
    EXPECT_FALSE(itemPanel.toggle) << "the panel that asked is closed";
    EXPECT_TRUE(inventory.IsRepairing());
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_TRUE(log.Contains("버그"));
}

}  // namespace
