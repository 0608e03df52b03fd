// The character: experience and level-ups, damage with defence and evasion, contact damage, healing,
// volleys, death with the revive offer, and revive.

#include "equipment/SaveKeys.h"
#include "run/monsters/AroundSpawner.h"
#include "platform/core/ObjectPool.h"
#include "platform/ui/Joystick.h"
#include "run/player/PlayerArrow.h"
#include "support/RunFixture.h"

#include <cmath>

// Drives the character through its public calls and checks playerStatus, the events raised and
// what the fixture records, such as the shown texts and the level-up choices. Experience, damage
// and healing act within the call, so those tests need no simulated time. Contact hits, volleys,
// the end of the run and the end of invulnerability come later and are checked by running just
// short of and just past the expected moment. The revive offer is replaced by a function that
// accepts at once, restoring health before calling Revive.
class PlayerControllerTest : public RunFixture {
protected:
    // Arrows handed out and not yet returned; one that has hit and gone back to the pool no longer
    // counts.
    int ActiveArrows() const {
        return ObjectPool::CreatedCount("PlayerArrow") - ObjectPool::FreeCount("PlayerArrow");
    }
};

// [SECTION] Experience -------------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, EightyExperienceGivesTheFirstLevelAndLeavesMinusEight) {
    PlayerController* p = MakePlayer();
    // Reaching the threshold exactly is enough. The threshold first grows by 8 to 88, and the new
    // value is what gets subtracted: 80 - 88 = -8. The next level therefore takes 96 more
    // experience.
    p->GetExp(80);
    EXPECT_EQ(p->level, 2);
    EXPECT_FLOAT_EQ(p->maxExp, 88);
    EXPECT_EQ(p->expup, 14);
    EXPECT_FLOAT_EQ(p->currentExp, -8);
    EXPECT_LT(p->ExpFill(), 0.0f);  // the bar shows empty
    EXPECT_EQ(levelUpChoices, 1);
    EXPECT_FLOAT_EQ(p->playerStatus.attackSpeed, 1.03f);
}

TEST_F(PlayerControllerTest, OneCallGrantsOneLevelWhateverTheSurplus) {
    PlayerController* p = MakePlayer();
    p->GetExp(200);
    EXPECT_EQ(p->level, 2);
    // 200 - 88 = 112 is still above the new threshold of 88, but one call checks for a level just
    // once.
    EXPECT_FLOAT_EQ(p->currentExp, 112);
    EXPECT_FLOAT_EQ(p->maxExp, 88);
    p->GetExp(0);  // the surplus takes the next level on the next call
    EXPECT_EQ(p->level, 3);
    EXPECT_FLOAT_EQ(p->maxExp, 102);
    // The threshold rises by 14 to 102 before it is subtracted: 112 - 102 = 10.
    EXPECT_FLOAT_EQ(p->currentExp, 10);
    EXPECT_EQ(levelUpChoices, 2);
}

TEST_F(PlayerControllerTest, ThresholdsGrowBySixMoreEachLevel) {
    PlayerController* p = MakePlayer();
    std::vector<float> thresholds{p->maxExp};
    for (int i = 0; i < 4; ++i) {
        // Hands over exactly what is missing, including the negative remainder: after the first
        // level that is 88 - (-8) = 96.
        p->GetExp(p->maxExp - p->currentExp);
        thresholds.push_back(p->maxExp);
    }
    // The steps are 8, 14, 20 and 26, each 6 larger than the one before.
    EXPECT_EQ(thresholds, (std::vector<float>{80, 88, 102, 122, 148}));
}

// [SECTION] Damage taken -----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, DefenceReducesHitsRoundedHalfToEven) {
    struct Case {
        float damage, defend, taken;
    };
    // The values follow damage x 100 / (100 + defend). A tie goes to the even number: 2.5 becomes
    // 2 and 3.5 becomes 4. The third case, 0.25, rounds down to a hit of 0.
    const Case cases[] = {{100, 100, 50}, {100, 0, 100}, {1, 300, 0}, {5, 100, 2} /* 2.5 -> 2 */, {7, 100, 4}};
    for (const Case& c : cases) {
        PlayerController* p = MakePlayer();
        p->playerStatus.maxHealth = p->playerStatus.currentHealth = 1000;
        p->playerStatus.defend = c.defend;
        int damaged = 0;
        p->onDamaged.Add([&] { ++damaged; });
        // Texts from the previous case would otherwise break the check for exactly one.
        shown.clear();
        // A hit that lands returns true even when defence brings it down to 0.
        EXPECT_TRUE(p->GetDamage(c.damage));
        EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 1000 - c.taken) << c.damage << " vs " << c.defend;
        EXPECT_EQ(damaged, 1);  // also for a hit that took nothing
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, std::to_string(static_cast<int>(c.taken)));
        EXPECT_EQ(shown[0].kind, 1);
        GameObject::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(PlayerControllerTest, HealthExactlyZeroLivesAndBelowZeroDies) {
    PlayerController* p = MakePlayer();
    p->playerStatus.currentHealth = 10;
    p->GetDamage(10);
    // Death needs health below zero, so a hit that takes exactly what is left is survived.
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 0);
    EXPECT_FALSE(p->die);
    p->GetDamage(1);
    EXPECT_TRUE(p->die);
}

TEST_F(PlayerControllerTest, EvasionDodgesAtMostHalfTheHits) {
    PlayerController* p = MakePlayer();
    p->playerStatus.evasion = 0.8f;  // a rune may push it past the cap; the dodge test clamps again
    p->playerStatus.defend = 1e9f;   // hits take 0 so the character survives them all
    int damaged = 0, body = 0;
    p->onDamaged.Add([&] { ++damaged; });
    p->onDamagedBody.Add([&] { ++body; });
    const int hits = 4000;
    for (int i = 0; i < hits; ++i) p->GetDamageForBody(10);
    const int misses = CountShown("MISS");
    // Each hit either shows MISS or raises onDamaged, so the two counts must add up to the number
    // of hits.
    EXPECT_EQ(misses + damaged, hits);
    EXPECT_EQ(body, damaged);  // dodged contact hits raise neither event
    // With 4000 hits the share has a standard deviation of about 0.008, so 0.03 leaves room for
    // chance but would expose an uncapped 0.8.
    EXPECT_NEAR(static_cast<double>(misses) / hits, 0.5, 0.03);
}

TEST_F(PlayerControllerTest, InvulnerableCharacterTakesNothingAndShowsNothing) {
    PlayerController* p = MakePlayer();
    p->SetSuperArmor(true);
    const float before = p->playerStatus.currentHealth;
    // A blocked hit returns false, which tells it apart from a landed hit that takes 0.
    EXPECT_FALSE(p->GetDamage(1000));
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, before);
    EXPECT_TRUE(shown.empty());
}

// [SECTION] Contact damage ---------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ThreeTouchingMonstersHitOneAfterAnotherThenTheNextQueryComes) {
    Mapset map = TestMap();
    map.minScore = map.maxScore = 1200;  // dungeonDPS stays at 1200: each hit is ceil(1200 / 500) = 3
    MakeStage(map);
    // Lets the stage start before the character and the monsters exist.
    Run(0.1);
    PlayerController* p = MakePlayer();
    p->playerStatus.maxHealth = p->playerStatus.currentHealth = 1000;
    std::vector<double> at;
    p->onDamagedBody.Add([&] { at.push_back(Time::time()); });
    MakeMonster({0.3f, 0});
    MakeMonster({0, 0.3f});
    MakeMonster({-0.3f, 0});
    const double frame = 0.001;  // fine frames: each wait ends at most this late
    StepSeconds(1.0, frame);
    ASSERT_GE(at.size(), 4u);
    const double t0 = at[0];
    EXPECT_NEAR(at[1] - t0, 0.05, 1.5 * frame);
    EXPECT_NEAR(at[2] - t0, 0.10, 2.5 * frame);
    // The three hits come 0.05 s apart, and the fourth follows 0.45 s after the third, when the
    // next round begins. The allowed lateness grows from check to check because every wait can
    // overrun by up to a frame.
    EXPECT_NEAR(at[3] - t0, 0.55, 4.5 * frame);
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 1000 - 3 * static_cast<float>(at.size()));
}

// [SECTION] Attack -----------------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, OneVolleyASecondWhileATargetIsInRange) {
    MakeStage();
    PlayerController* p = MakePlayer();
    int volleys = 0;
    p->onShoot.Add([&] { ++volleys; });
    Run(1.0);
    EXPECT_EQ(volleys, 0);  // nothing in range
    MakeMonster({0, 5});    // outside 3, inside the outer radius
    // Volleys fall at 0, 1, 2, 3 and 4 s; stopping one frame short keeps the sixth, due at 5 s,
    // out of the count.
    Run(5.0 - kRunFrame);
    EXPECT_EQ(volleys, 5);
    EXPECT_NE(p->targetingMonster.Get(), nullptr);
}

TEST_F(PlayerControllerTest, TheInnerCircleWinsOverACloserListingOfFartherMonsters) {
    PlayerController* p = MakePlayer();
    // Created first on purpose: a single search over the outer radius could list this monster
    // ahead of the near one.
    Monster* far = MakeMonster({0, 6});
    Monster* near = MakeMonster({2, 0});
    ASSERT_TRUE(p->GetInRadiusTarget());
    EXPECT_EQ(p->targetingMonster.Get(), near);
    GameObject::Destroy(near->gameObject());
    // The destroyed monster must be gone before the next search, or it could be picked again.
    Step();
    ASSERT_TRUE(p->GetInRadiusTarget());
    EXPECT_EQ(p->targetingMonster.Get(), far);
    GameObject::Destroy(far->gameObject());
    Step();
    EXPECT_FALSE(p->GetInRadiusTarget());
}

TEST_F(PlayerControllerTest, FractionalArrowCountRoundsDown) {
    PlayerController* p = MakePlayer();
    p->playerStatus.shootNum = 2.5f;
    MakeMonster({0, 5});
    // A third arrow would have left at 0.2 s, so its absence proves the rounding. At 16 units a
    // second the first arrow has flown only 4 of the 5 units, so neither has hit and left the
    // count.
    Run(0.25);  // one volley: arrows at 0 and 0.1 s
    EXPECT_EQ(ActiveArrows(), 2);
}

// [SECTION] Healing ----------------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, EveryHealRestoresAtLeastOneAndNeverPassesTheMaximum) {
    PlayerController* p = MakePlayer();
    p->playerStatus.maxHealth = 200;
    p->playerStatus.currentHealth = 200;
    p->HealPer(15);
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 200);
    p->playerStatus.currentHealth = 100;
    // A negative percentage is raised to the minimum heal of 1 instead of taking health away.
    p->HealPer(-5);
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 101);
    p->playerStatus.healEfficiency = 2;
    p->HealPer(15);  // 30 x 2
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 161);
    EXPECT_EQ(p->healthString, "161");
    // Sets health to a percentage of the maximum, downwards as well: 30 % of 200 is 60, with
    // healEfficiency left out.
    p->SetHealth(30);
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 60);
    EXPECT_FLOAT_EQ(p->healthBarFill, 0.3f);
}

// [SECTION] Death and revive -------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, DeathWithoutAnOfferFailsTheRunHalfASecondLater) {
    StageController* stage = MakeStage();
    Run(0.1);
    PlayerController* p = MakePlayer();
    int died = 0;
    p->onDie.Add([&] { ++died; });
    p->playerStatus.currentHealth = 1;
    p->GetDamage(5);
    EXPECT_TRUE(p->die);
    EXPECT_EQ(died, 1);
    p->GetDamage(5);  // hits on a dead character only reach Die again
    EXPECT_EQ(died, 2);
    // The run ends 0.5 s after death; the checks at 0.45 s and 0.55 s bracket that moment.
    Run(0.45);
    EXPECT_FALSE(stage->outcome.ended);
    Run(0.1);
    EXPECT_TRUE(stage->outcome.ended);
    EXPECT_FALSE(stage->outcome.isWin);
    EXPECT_EQ(p->healthString, "DEAD");
    // Ending the run freezes the time scale, so a test that goes on after a failed run has to set
    // it back to 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(PlayerControllerTest, TheReviveOfferFollowsTheCrowdAndTheRunTime) {
    struct Case {
        int mobNum;
        float runTime;
        bool noAds;
        double expectedShare;
    };
    // A crowd of 100 brings no offer at 200 s and one in about half the deaths at 400 s. A crowd
    // of 400 always brings one, even at 10 s, unless the no-ads flag is saved, which rules it out.
    const Case cases[] = {
        {100, 200, false, 0.0}, {100, 400, false, 0.5}, {400, 10, false, 1.0}, {400, 10, true, 0.0},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty engine, with the no-ads flag saved before the stage and
        // the character are made.
        Engine::Shutdown();
        SaveKeys::SaveNoAds(c.noAds);
        StageController* stage = MakeStage();
        auto* spawner = GameObject::Create("AroundSpawner")->AddComponent<AroundSpawner>();
        stage->aroundSpawner = spawner;
        Run(kRunFrame);
        // Set after the first frame, so nothing the spawner does while starting can overwrite it.
        spawner->mobNum = c.mobNum;
        int offers = 0;
        Ref<PlayerController> current;
        RunSeams::Get().openReviveOffer = [&] {
            ++offers;
            // Reads the current character through a Ref because each trial makes a new one. Health
            // was -1, so it is restored before the revive.
            current->SetHealth(30);
            current->Revive();
        };
        const int trials = 200;
        for (int i = 0; i < trials; ++i) {
            // Reset for each trial, because running a trial moves the stage's timer on.
            stage->timer = c.runTime;
            PlayerController* p = MakePlayer();
            current = p;
            p->playerStatus.currentHealth = -1;
            p->Die();
            // Just past the half second between death and its outcome, so each trial is decided
            // before its character is destroyed.
            Run(0.6);
            GameObject::Destroy(p->gameObject());
            Time::SetTimeScale(1.0f);  // a failed trial froze the run
        }
        // Over 200 trials a true share of one half has a standard deviation of about 0.035, so 0.1
        // is nearly three of them.
        EXPECT_NEAR(static_cast<double>(offers) / trials, c.expectedShare, 0.1)
            << c.mobNum << " monsters at " << c.runTime << " s";
    }
}

TEST_F(PlayerControllerTest, ReviveStopsTheDeathAndASecondDeathGetsNoOffer) {
    StageController* stage = MakeStage();
    auto* spawner = GameObject::Create("AroundSpawner")->AddComponent<AroundSpawner>();
    stage->aroundSpawner = spawner;
    Run(kRunFrame);
    // A crowd of this size makes the offer certain, so the test doesn't depend on chance.
    spawner->mobNum = 400;
    PlayerController* p = MakePlayer();
    int offers = 0;
    RunSeams::Get().openReviveOffer = [&] {
        ++offers;
        p->SetHealth(30);
        p->Revive();
    };
    p->playerStatus.currentHealth = -1;
    p->Die();
    // The offer comes at 0.5 s and is accepted at once, which leaves another half second in which
    // the cancelled death must not end the run.
    Run(1.0);
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(p->die);
    EXPECT_FALSE(stage->outcome.ended);
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 15);  // 30 % of 50
    EXPECT_TRUE(p->superArmor);
    EXPECT_FALSE(p->GetDamage(100));
    Run(2.5);  // 3 s after the revive
    EXPECT_FALSE(p->superArmor);

    // Well above the 15 health left, so it kills. The crowd is still 400, so only the earlier
    // revive can explain the missing offer.
    p->GetDamage(100);
    Run(1.0);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(stage->outcome.ended);
}

// [SECTION] Movement ---------------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, TheJoystickMovesTheBodyAtMoveSpeedAndStopsWhileDead) {
    GameObject* go = GameObject::Instantiate(PlayerController::MakeTemplate(), {});
    auto* p = go->GetComponent<PlayerController>();
    p->attacking = false;
    Joystick::SetOverride(Vector2(2.0f, 0.0f));  // pushed past the rim: the direction is normalised
    Run(1.0);
    // The stick's length of 2 must not count; without normalising, the body would have covered 8
    // units.
    EXPECT_NEAR(go->transform().position().x, 4.0f, 0.15f);  // move speed 4 with nothing equipped
    EXPECT_EQ(p->direction, Vector2(1.0f, 0.0f));
    // Sets the flag without calling Die, so the run doesn't end and freeze time; the body stands
    // still because of the flag alone.
    p->die = true;
    const Vector2 at = go->transform().position();
    Run(0.5);
    EXPECT_NEAR(go->transform().position().x, at.x, 1e-3);
    // The override is static and would otherwise carry over into later tests.
    Joystick::SetOverride(std::nullopt);
}
