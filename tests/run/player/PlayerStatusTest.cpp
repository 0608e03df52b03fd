// The run's statistics derived from the player record, and the health changes of runes.

#include "run/player/PlayerStatus.h"

#include "equipment/PlayerData.h"

#include <gtest/gtest.h>

namespace {
// Shared base record: only health is set here, so each test adds just the raw figures it needs.
PlayerData Raw() {
    PlayerData d;
    d.health = 200;
    return d;
}
}  // namespace

// Both health values come from the record on construction, while multipliers start at a neutral 1
// and additive bonuses at 0.
TEST(PlayerStatusTest, StartValuesBeforeDerivation) {
    PlayerData d = Raw();
    PlayerStatus s(d);
    EXPECT_FLOAT_EQ(s.maxHealth, 200);
    EXPECT_FLOAT_EQ(s.currentHealth, 200);
    EXPECT_FLOAT_EQ(s.absorb, 1);
    EXPECT_FLOAT_EQ(s.healEfficiency, 1);
    EXPECT_FLOAT_EQ(s.shootNum, 1);
    EXPECT_FLOAT_EQ(s.damagePer, 1);
    EXPECT_FLOAT_EQ(s.attackSpeed, 0);
    EXPECT_FLOAT_EQ(s.plusAttack, 0);
}

TEST(PlayerStatusTest, DerivationScalesAndClamps) {
    PlayerData d = Raw();
    d.attackSpeed = 1.5f;
    d.moveSpeed = 4.5f;
    d.critical = 100;      // 20 %
    d.criDamage = 0;       // a critical hit is always at least 1.5 times
    d.defend = 250;        // 25 points
    d.damagePer = 250;     // +50 %
    d.skillcool = 500;     // halves cooldowns
    d.ignoreDefend = 700;  // more than all: clamped to 1
    d.evasion = 300;       // 60 %: clamped to 50 %
    d.skillDamage = 1000;  // +200 %
    // The same scale as critical: 50 / 500 = 0.1.
    d.bossIgnoreDefend = 50;
    // A bonus on top of 1, as with damagePer: 1 + 500 / 500 = 2.
    d.bossDamage = 500;
    PlayerStatus s(d);
    s.RefreshAttackDamage();
    EXPECT_FLOAT_EQ(s.attackSpeed, 1.5f);
    EXPECT_FLOAT_EQ(s.moveSpeed, 4.5f);
    EXPECT_FLOAT_EQ(s.critical, 0.2f);
    EXPECT_FLOAT_EQ(s.criDamage, 1.5f);
    EXPECT_FLOAT_EQ(s.defend, 25);
    EXPECT_FLOAT_EQ(s.damagePer, 1.5f);
    EXPECT_FLOAT_EQ(s.skillcool, 0.5f);
    EXPECT_FLOAT_EQ(s.ignoreDefend, 1.0f);
    EXPECT_FLOAT_EQ(s.evasion, 0.5f);
    EXPECT_FLOAT_EQ(s.skillDamage, 3.0f);
    EXPECT_FLOAT_EQ(s.bossignoreDefend, 0.1f);
    EXPECT_FLOAT_EQ(s.bossDamage, 2.0f);
    // Not derived: keep their start values.
    EXPECT_FLOAT_EQ(s.shootNum, 1);
    EXPECT_FLOAT_EQ(s.healEfficiency, 1);
    EXPECT_FLOAT_EQ(s.maxHealth, 200);
}

// The three points fit 500 / (500 + raw): 1500 gives 500 / 2000 = 0.25. Larger raw values keep
// shortening cooldowns without reaching zero.
TEST(PlayerStatusTest, SkillCooldownIsHyperbolic) {
    const float raws[] = {0, 500, 1500};
    const float expected[] = {1.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        PlayerData d = Raw();
        d.skillcool = raws[i];
        PlayerStatus s(d);
        s.RefreshAttackDamage();
        EXPECT_FLOAT_EQ(s.skillcool, expected[i]) << raws[i];
    }
}

TEST(PlayerStatusTest, HealthRunesMoveBothValuesAndNeverLeaveHealthAboveMaximum) {
    PlayerData d = Raw();
    PlayerStatus s(d);
    // Starting below the maximum shows that AddHealth raises both values by the same amount and
    // does not refill.
    s.currentHealth = 50;
    s.AddHealth(100);
    EXPECT_FLOAT_EQ(s.currentHealth, 150);
    EXPECT_FLOAT_EQ(s.maxHealth, 300);
    // Only the maximum drops, from 300 to 200; current health of 150 still fits under it and
    // stays.
    s.RemoveHealth(100);
    EXPECT_FLOAT_EQ(s.currentHealth, 150);
    EXPECT_FLOAT_EQ(s.maxHealth, 200);
    // Now the maximum falls to 100, below the current 150, so current health is cut to match.
    s.RemoveHealth(100);
    EXPECT_FLOAT_EQ(s.currentHealth, 100);
    EXPECT_FLOAT_EQ(s.maxHealth, 100);
    // Health is already full, so the heal is lost.
    s.Healing(30);
    EXPECT_FLOAT_EQ(s.currentHealth, 100);
    // plusAttack was 0 until here, so this shows the value arriving unscaled, not whether a second
    // call would replace or add.
    s.RefreshAttackSpeedOverload(0.4f);
    EXPECT_FLOAT_EQ(s.plusAttack, 0.4f);
}
