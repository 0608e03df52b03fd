// The stat runes and the rune counts: each rune's change of the character's statistics on gain and on
// removal, the health rune's cap rules, the skill-cooldown drift, the "에러" / "버그" / "입력해라" lines, and
// counts that are never clamped.

#include "equipment/Item.h"
#include "run/runitems/RuneManager.h"
#include "run/runitems/RunItemsFixture.h"

#include <functional>

class RuneManagerTest : public RunItemsFixture {
protected:
    void SetUp() override {
        RunItemsFixture::SetUp();
        RunSeams::Get().playerData = [this]() -> PlayerData& { return base; };
        player = MakePlayer();  // rebuilds `base` from the (empty) equipped set: health 50
        runes = GameObject::Create("Runes")->AddComponent<RuneManager>();
    }
    PlayerStatus& S() { return player->playerStatus; }

    PlayerData base;
    PlayerController* player = nullptr;
};

TEST_F(RuneManagerTest, EachStatRuneMovesItsOwnFieldAndTheRemovalMovesItBack) {
    struct Case {
        int id;
        const char* field;
        std::function<float&(PlayerStatus&)> f;
        float gain;
    };
    const Case cases[] = {
        {0, "damagePer", [](PlayerStatus& s) -> float& { return s.damagePer; }, 0.15f},
        {3, "skillDamage", [](PlayerStatus& s) -> float& { return s.skillDamage; }, 0.15f},
        {5, "ignoreDefend", [](PlayerStatus& s) -> float& { return s.ignoreDefend; }, 0.07f},
        {6, "evasion", [](PlayerStatus& s) -> float& { return s.evasion; }, 0.05f},
        {7, "moveSpeed", [](PlayerStatus& s) -> float& { return s.moveSpeed; }, 0.07f},
        {8, "critical", [](PlayerStatus& s) -> float& { return s.critical; }, 0.08f},
        {9, "criDamage", [](PlayerStatus& s) -> float& { return s.criDamage; }, 0.15f},
        {10, "attackSpeed", [](PlayerStatus& s) -> float& { return s.attackSpeed; }, 0.15f},
        {11, "absorb", [](PlayerStatus& s) -> float& { return s.absorb; }, 0.05f},
    };
    for (const Case& c : cases) {
        const PlayerStatus before = S();
        runes->GetStatRune(c.id);
        runes->GetStatRune(c.id);
        EXPECT_NEAR(c.f(S()), c.f(const_cast<PlayerStatus&>(before)) + 2 * c.gain, 1e-5) << c.field;
        // Nothing else moved.
        EXPECT_FLOAT_EQ(S().maxHealth, before.maxHealth) << c.field;
        EXPECT_FLOAT_EQ(S().skillcool, before.skillcool) << c.field;
        runes->RemoveStatRune(c.id, 2);
        EXPECT_NEAR(c.f(S()), c.f(const_cast<PlayerStatus&>(before)), 1e-5) << c.field;
        EXPECT_EQ(runes->IsHaveStatus(c.id), 0) << c.field;
    }
}

TEST_F(RuneManagerTest, DefenceRuneAddsOneAndAHalfTimesTheStartingDefence) {
    base.defend = 100;  // raw points: 10 defence at the start of a run
    S().defend = 10;
    runes->GetStatRune(1);
    EXPECT_FLOAT_EQ(S().defend, 25.0f);
    runes->RemoveStatRune(1, 1);
    EXPECT_FLOAT_EQ(S().defend, 10.0f);
}

TEST_F(RuneManagerTest, SkillCooldownRuneGainedTwiceAndGivenUpDoesNotReturnExactly) {
    S().skillcool = 0.8f;
    runes->GetStatRune(4);
    runes->GetStatRune(4);
    EXPECT_NEAR(S().skillcool, 0.8f * 0.81f, 1e-6);
    runes->RemoveStatRune(4, 2);
    EXPECT_NEAR(S().skillcool, 0.8f * 0.99980001f, 1e-6);
}

TEST_F(RuneManagerTest, HealthRuneRaisesTheMaximumAndHealsByATenthOfTheBaseHealth) {
    ASSERT_FLOAT_EQ(base.health, 50.0f);
    // At full health both rise by 5.
    runes->GetStatRune(2);
    EXPECT_FLOAT_EQ(S().maxHealth, 55.0f);
    EXPECT_FLOAT_EQ(S().currentHealth, 55.0f);
    EXPECT_EQ(player->healthString, "55");
    // At low health the current value rises by the same 5, not to the maximum.
    S().currentHealth = 10;
    runes->GetStatRune(2);
    EXPECT_FLOAT_EQ(S().maxHealth, 60.0f);
    EXPECT_FLOAT_EQ(S().currentHealth, 15.0f);
    EXPECT_NEAR(player->healthBarFill, 0.25f, 1e-6);
    // Giving one up below the new maximum leaves the current value alone...
    runes->RemoveStatRune(2, 1);
    EXPECT_FLOAT_EQ(S().maxHealth, 55.0f);
    EXPECT_FLOAT_EQ(S().currentHealth, 15.0f);
    // ...and above it lowers the current value to it.
    S().currentHealth = 55;
    runes->RemoveStatRune(2, 1);
    EXPECT_FLOAT_EQ(S().maxHealth, 50.0f);
    EXPECT_FLOAT_EQ(S().currentHealth, 50.0f);
    EXPECT_EQ(player->healthString, "50");
}

TEST_F(RuneManagerTest, CountsStayAfterTheLastCopyAndAreNeverClamped) {
    Item rune;
    rune.isStatus = true;
    rune.id = 3;
    runes->GetStatRune(3);
    EXPECT_TRUE(runes->IsHaveItem(rune));
    runes->RemoveStatRune(3, 1);
    EXPECT_EQ(runes->IsHaveStatus(3), 0);
    EXPECT_FALSE(runes->IsHaveItem(rune));
    EXPECT_EQ(runes->runes.count(3), 1u);  // the id stays, at 0
    runes->RemoveStatRune(3, 2);
    EXPECT_EQ(runes->IsHaveStatus(3), -2);
    EXPECT_EQ(runes->IsHaveItemNum(rune), -2);
}

TEST_F(RuneManagerTest, GivingUpAStatRuneNeverGainedLogsButStillAppliesTheRemoval) {
    LogCapture log;
    const float damage = S().damagePer;
    runes->RemoveStatRune(0, 2);
    EXPECT_EQ(log.Count("에러"), 1);
    EXPECT_TRUE(runes->runes.empty());
    EXPECT_NEAR(S().damagePer, damage - 0.3f, 1e-5);
    // An id outside the table is counted and does nothing.
    const PlayerStatus before = S();
    runes->GetStatRune(40);
    EXPECT_EQ(runes->IsHaveStatus(40), 1);
    EXPECT_FLOAT_EQ(S().damagePer, before.damagePer);
}

TEST_F(RuneManagerTest, AbilityRunesAreCountedAndLeaveTheMapWithTheirLastCopy) {
    LogCapture log;
    Item rune;
    rune.isStatus = false;
    rune.id = 8;
    runes->GetAbilityRune(8);
    runes->GetAbilityRune(8);
    EXPECT_EQ(runes->IsHaveAbility(8), 2);
    EXPECT_EQ(runes->IsHaveItemNum(rune), 2);
    EXPECT_EQ(runes->IsHaveStatus(8), 0);  // the kinds are counted apart
    runes->RemoveAbilityRune(8, 2);
    EXPECT_EQ(runes->ablityRunes.count(8), 0u);
    EXPECT_FALSE(runes->IsHaveItem(rune));

    runes->RemoveAbilityRune(8, 1);
    EXPECT_EQ(log.Count("버그"), 1);
    EXPECT_EQ(runes->ablityRunes.count(8), 0u);
    runes->GetAbilityRune(30);
    EXPECT_EQ(log.Count("입력해라"), 1);
    EXPECT_EQ(runes->IsHaveAbility(30), 1);
}

TEST_F(RuneManagerTest, WithoutACharacterOnlyTheCountsChange) {
    GameObject::Destroy(player->gameObject());
    Step();
    ASSERT_FALSE(PlayerController::instance);
    runes->GetStatRune(2);
    runes->RemoveStatRune(2, 1);
    runes->GetStatRuneRandom();
    int total = 0;
    for (const auto& [id, n] : runes->runes) total += n;
    EXPECT_EQ(total, 1);
}
