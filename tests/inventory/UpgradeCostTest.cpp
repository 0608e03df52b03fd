// What the next upgrade costs, by level, against the worked examples of the cost tables.

#include "inventory/UpgradeCost.h"

#include <gtest/gtest.h>

// Checks scroll and gold costs at chosen levels, mostly on either side of a change of price band,
// and which scroll each equipment kind uses.
TEST(UpgradeCostTest, ScrollsAndGoldByLevel) {
    struct Case {
        int level, scrolls, gold;
    };
    // Up to level 24 the gold is 200 x (level + 1), so level 9 costs 2000.
    const Case cases[] = {
        {0, 2, 200},      {2, 2, 600},      {3, 4, 800},       {5, 8, 1200},      {6, 10, 1400},
        {9, 10, 2000},    {10, 15, 2200},   {19, 20, 4000},    {24, 26, 5000},    {25, 30, 5500},
        {35, 50, 11000},  {45, 100, 22000}, {55, 200, 45000},  {65, 300, 100000}, {69, 300, 140000},
        {70, 400, 150000}, {89, 400, 340000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeCost::GetNeedScroll(c.level), c.scrolls) << "level " << c.level;
        EXPECT_EQ(UpgradeCost::GetNeedMoney(c.level), c.gold) << "level " << c.level;
    }
}

TEST(UpgradeCostTest, EachKindUpgradesWithItsOwnScroll) {
    EXPECT_EQ(UpgradeCost::ScrollIdOf(0), 1);
    // Kinds 0 and 1 share scroll 1, and kinds 3 and 4 share scroll 3.
    EXPECT_EQ(UpgradeCost::ScrollIdOf(1), 1);
    EXPECT_EQ(UpgradeCost::ScrollIdOf(2), 2);
    EXPECT_EQ(UpgradeCost::ScrollIdOf(3), 3);
    EXPECT_EQ(UpgradeCost::ScrollIdOf(4), 3);
}
