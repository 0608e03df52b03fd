// The boss base: strength from the run, the phase steps, its one shot, the teleport on its arena, the
// wind-up, and the scripted bosses' own counts (missile barrage and chooser, stones, thunder lines,
// magician crosses).

#include "run/bosses/BossAnimator.h"
#include "run/bosses/BossTemplates.h"
#include "run/bosses/BossTuning.h"
#include "run/bosses/EnemyFireFixture.h"
#include "run/DungeonList.h"
#include "run/bosses/kinds/MagicianBoss.h"
#include "run/bosses/kinds/MissileBoss.h"
#include "run/bosses/kinds/StoneBoss.h"
#include "run/bosses/kinds/ThunderBoss.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/Mapset.h"

#include <stdexcept>
#include <string>

class BossMonsterTest : public EnemyFireFixture {
protected:
    // The scripted boss of dungeon `d`, made with the run at strength `dps`, counted as the stage boss.
    BossMonster* MakeBoss(int d, Vector2 at, float dps = 1000) {
        stage->dungeonDPS = dps;
        UseDungeon(d);
        return Made(at);
    }
    // The same with its first frame over and its attack chain stopped (the test drives the routines).
    BossMonster* MakeQuietBoss(int d, Vector2 at, float dps = 1000) { return Quiet(MakeBoss(d, at, dps)); }
    // The quiet boss `name` of class T, in the first dungeon that names it (its look and monsters), else in
    // dungeon 0 in its place: whichever dungeon holds it. A boss of another class fails the test.
    template <class T>
    T* MakeQuietBoss(const std::string& name, Vector2 at, float dps = 1000) {
        stage->dungeonDPS = dps;
        int d = 0;
        const auto& all = DungeonList::Dungeons();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].boss == name) {
                d = static_cast<int>(i);
                break;
            }
        UseDungeon(d);
        stage->mapset.boss = name;
        T* boss = dynamic_cast<T*>(Made(at));
        if (!boss) throw std::runtime_error("the boss \"" + name + "\" is not of the class the test drives");
        return static_cast<T*>(Quiet(boss));
    }

private:
    BossMonster* Made(Vector2 at) {
        GameObject* o = GameObject::Instantiate(BossTemplates::Boss(stage->mapset), at);
        BossMonster* boss = o->GetComponent<BossMonster>();
        RunTally::boss.monster = boss;
        return boss;
    }
    BossMonster* Quiet(BossMonster* boss) {
        boss->nonDisabled = true;
        Step();
        boss->StopAllCoroutines();
        return boss;
    }
};

TEST_F(BossMonsterTest, ABossTakesItsStrengthFromTheRunWhenItIsMade) {
    BossMonster* boss = MakeBoss(0, {0, 6}, 1000);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->maxHealth, 100000);
    EXPECT_FLOAT_EQ(boss->health, 100000.0f);
    EXPECT_NEAR(boss->defence, 3000.0f / 700.0f, 1e-4f);  // about 4.29
    EXPECT_EQ(boss->damage, 6);
    EXPECT_FALSE(boss->isKnuckBack);
    EXPECT_EQ(boss->defaulpatternCool, boss->patternCool);
}

TEST_F(BossMonsterTest, PhasesStepOneAHitAndPhaseThreeHalvesThePause) {
    BossMonster* boss = MakeBoss(1, {0, 6});
    boss->defence = 0;
    const float cool = boss->patternCool;
    boss->health = 0.8f * boss->maxHealth;
    boss->GetDamage(0.7f * boss->maxHealth, false);  // 80 % straight to 10 %
    EXPECT_EQ(boss->currentPhase, 1);
    EXPECT_FLOAT_EQ(boss->patternCool, cool);
    boss->GetDamage(1, false);
    EXPECT_EQ(boss->currentPhase, 2);
    EXPECT_FLOAT_EQ(boss->patternCool, cool);  // phase 2 keeps the full pause
    boss->GetDamage(1, false);
    EXPECT_EQ(boss->currentPhase, 3);
    EXPECT_FLOAT_EQ(boss->patternCool, cool / 2);
    EXPECT_EQ(RunTally::boss.highestPhase, 3);
    boss->GetDamage(1, false);
    EXPECT_EQ(boss->currentPhase, 3);
}

TEST_F(BossMonsterTest, WhatAShotTakesFromThePlayerIsBookedToItsShooter) {
    PlayerTakesHits();
    BossMonster* boss = MakeQuietBoss(0, {0, 6});
    RunTally::Reset();
    const float before = player->playerStatus.currentHealth;
    boss->ShootArrow(7, 180);  // straight down at the player
    StepSeconds(1.2);
    const float lost = before - player->playerStatus.currentHealth;
    ASSERT_GT(lost, 0.0f);
    const std::string source = "탄환: " + boss->displayName;
    ASSERT_EQ(RunTally::hurtBy.size(), 1u);
    EXPECT_EQ(RunTally::hurtBy.begin()->first, source);
    EXPECT_EQ(RunTally::hurtBy.begin()->second.hits, 1);
    EXPECT_FLOAT_EQ(RunTally::hurtBy.begin()->second.damage, lost);
    ASSERT_EQ(RunTally::lastHits.size(), 1u);
    EXPECT_EQ(RunTally::lastHits[0].source, source);
}

TEST_F(BossMonsterTest, ShootArrowFiresOneShotAtItsAngleAndSpeedWithTheBossDamage) {
    BossMonster* boss = MakeBoss(1, {0, 6});
    boss->ShootArrow(7, 180);
    auto shots = LiveShots();
    ASSERT_EQ(shots.size(), 1u);
    Ref<Arrow> shot(shots[0]);
    EXPECT_EQ(shot->damage, static_cast<float>(boss->damage));
    EXPECT_EQ(RunTally::boss.shots, 1);
    EXPECT_EQ(RunTally::enemyShots, 1);
    const Vector2 from = shot->transform().position();
    StepSeconds(0.5);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->transform().position().y, from.y - 3.5f, 0.1f);  // straight down at 7 a second
    EXPECT_NEAR(shot->transform().position().x, from.x, 1e-3f);
}

TEST_F(BossMonsterTest, FadeTeleportsOnTheArenaWhereverTheArenaStands) {
    // The arena is far from the world origin: a plain (1, 2) of the script is (101, 52).
    BossMonster* boss = MakeQuietBoss(1, {100, 60});
    boss->arenaCenter = {100, 50};
    boss->Fade({1, 2}, 1.0f);
    Step(61);
    EXPECT_LT(boss->SpriteAlpha(), 0.05f);
    EXPECT_NEAR(boss->transform().position().x, 101.0f, 1e-3f);
    EXPECT_NEAR(boss->transform().position().y, 52.0f, 1e-3f);
    StepSeconds(1.05);
    EXPECT_NEAR(boss->SpriteAlpha(), 1.0f, 1e-3f);
}

TEST_F(BossMonsterTest, AnAnimationSkillWindsUpVisiblyBeforeItsAttack) {
    auto* boss = MakeQuietBoss<MissileBoss>("Missile", {0, 8});
    boss->currentPhase = 1;
    BossAnimator* anim = boss->animator.Get();
    ASSERT_NE(anim, nullptr);
    anim->windUp = 0.5f;
    boss->Skill2();
    Step();
    EXPECT_EQ(anim->playing(), 2);
    GameObject* ring = boss->transform().Find("WindUp")->gameObject();
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_TRUE(LiveShots().empty()) << "nothing flies during the wind-up";
    StepSeconds(0.6);
    EXPECT_FALSE(anim->GetBool("Skill2"));
    auto shots = LiveShots();
    ASSERT_EQ(shots.size(), 1u);  // the heavy shot, with its template factor times the boss's damage
    EXPECT_EQ(shots[0]->damage, 2.0f * static_cast<float>(boss->damage));
}

TEST_F(BossMonsterTest, TheMissileBossChoosesBySkillWeightsAndSpacesItsBarrage) {
    // Skill 4 exists only in phase 3; the gauge moves weight to the minions.
    EXPECT_EQ(MissileBoss::ChooseSkill(0.5f, 0.0f, 0), 1);
    EXPECT_EQ(MissileBoss::ChooseSkill(0.8f, 0.0f, 0), 2);
    EXPECT_EQ(MissileBoss::ChooseSkill(0.95f, 0.0f, 0), 3);
    EXPECT_EQ(MissileBoss::ChooseSkill(0.85f, 0.0f, 3), 4);
    EXPECT_EQ(MissileBoss::ChooseSkill(0.95f, 0.0f, 3), 3);
    EXPECT_EQ(MissileBoss::ChooseSkill(0.5f, 0.6f, 0), 3);
    EXPECT_EQ(MissileBoss::ChooseSkill(1.0f, 0.0f, 0), 0);
    // k = (17 - n) div 10 below 13 missiles, else 0.5.
    EXPECT_EQ(MissileBoss::BarrageSpacing(3), 1.0f);
    EXPECT_EQ(MissileBoss::BarrageSpacing(7), 1.0f);
    EXPECT_EQ(MissileBoss::BarrageSpacing(9), 0.0f);
    EXPECT_EQ(MissileBoss::BarrageSpacing(13), 0.5f);

    // Phase 0: the barrage and the minions make nothing.
    auto* boss = MakeQuietBoss<MissileBoss>("Missile", {0, 8});
    boss->StartCoroutine(boss->SkillAttack1Go());
    boss->SkillAttack3();
    StepSeconds(1.0);
    EXPECT_TRUE(LiveShots().empty());
    // Phase 1: 2 or 3 missiles hang at the arena's height 1.4 to 1.6 then launch 1.2 times as fast.
    boss->currentPhase = 1;
    boss->StartCoroutine(boss->SkillAttack1Go());
    StepSeconds(0.45);
    const auto hanging = LiveShots();
    ASSERT_GE(hanging.size(), 2u);
    ASSERT_LE(hanging.size(), 3u);
    for (Arrow* a : hanging) {
        EXPECT_FALSE(a->move);
        const float y = a->transform().position().y - boss->arenaCenter.y;
        EXPECT_GE(y, 1.4f - 1e-3f);
        EXPECT_LE(y, 1.85f + 1e-3f);  // 0.25 higher a step up the row
    }
    StepSeconds(0.6);
    for (Arrow* a : LiveShots()) {
        EXPECT_TRUE(a->move);
        EXPECT_FLOAT_EQ(a->arrivalSpeed, 9.0f * 1.2f);
    }
}

TEST_F(BossMonsterTest, EachMissileBossSkillShotLeavesAtItsTemplatesHeading) {
    // The skills make their shots with no rotation of their own: the template's heading is the way they fly.
    const BossTuning& t = BossTuning::Get();
    struct Case {
        const char* skill;
        float heading;
        double launch;  // seconds until the shots move (the barrage hangs first)
    };
    for (const Case c : {Case{"missile", t.missileHeading, 1.0}, Case{"heavy", t.heavyHeading, 0.0},
                         Case{"bomb", t.bombHeading, 0.0}}) {
        auto* boss = MakeQuietBoss<MissileBoss>("Missile", {0, 8});
        boss->currentPhase = 3;  // the barrage has missiles, the bomb row its four shots
        const std::string skill = c.skill;
        if (skill == "missile") boss->StartCoroutine(boss->SkillAttack1Go());
        if (skill == "heavy") boss->SkillAttack2();
        if (skill == "bomb") boss->StartCoroutine(boss->SkillAttack4Go());
        StepSeconds(c.launch + 0.05);
        const auto shots = LiveShots();
        ASSERT_FALSE(shots.empty()) << c.skill;
        std::vector<Vector2> from;
        for (Arrow* a : shots) {
            EXPECT_NEAR(Wrap(a->transform().rotation()), Wrap(c.heading), 1e-3f) << c.skill;
            from.push_back(a->transform().position());
        }
        StepSeconds(0.1);
        const Vector2 way = Vector2::FromAngle(c.heading);
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const Vector2 moved = shots[i]->transform().position() - from[i];
            ASSERT_GT(moved.magnitude(), 1e-3f) << c.skill << " shot " << i << " does not move";
            EXPECT_NEAR(Vector2::Dot(moved.normalized(), way), 1.0f, 1e-3f) << c.skill << " shot " << i;
        }
        for (Arrow* a : LiveShots()) GameObject::Destroy(a->gameObject());
        GameObject::Destroy(boss->gameObject());
        Step();
    }
}

TEST_F(BossMonsterTest, TheStoneAndThunderBossesCountTheirShotsByPlusSpeed) {
    EXPECT_EQ(StoneBoss::StoneCount(0.0f), 3);
    EXPECT_EQ(StoneBoss::StoneCount(2.9f), 5);

    struct Case {
        float s;
        int zigzag, split;
    };
    for (const Case c : {Case{0, 3, 1}, Case{2, 5, 3}}) {
        auto* boss = MakeQuietBoss<ThunderBoss>("Thunder", {0, 8});
        boss->plusSpeed = c.s;
        boss->patternCool = 60;  // one burst and one ThirdShoot in this test
        RunTally::Reset();
        RunTally::boss.monster = boss;
        boss->StartCoroutine(boss->ThirdShoot());
        EXPECT_EQ(RunTally::boss.shots, c.split) << c.s;
        boss->StartCoroutine(boss->FirstShoot());
        StepSeconds(2.0 + 0.4 * (c.zigzag + 3) - 0.1);
        EXPECT_EQ(RunTally::boss.shots, c.split + c.zigzag) << c.s;
        GameObject::Destroy(boss->gameObject());
        for (Arrow* a : LiveShots()) GameObject::Destroy(a->gameObject());
        Step();
    }
}

TEST_F(BossMonsterTest, TheMagiciansCrossesAreStacksOfSixBrakingShots) {
    auto* boss = MakeQuietBoss<MagicianBoss>("Magician", {0, 8});
    boss->plusSpeed = 0;
    boss->patternCool = 60;
    boss->StartCoroutine(boss->SecondShoot());
    EXPECT_EQ(RunTally::boss.shots, 72);  // 3 lanes x 4 ways x 6
    StepSeconds(1.05);
    EXPECT_EQ(RunTally::boss.shots, 144);
    StepSeconds(1.5);
    EXPECT_EQ(RunTally::boss.shots, 144) << "two volleys with plusSpeed 0";
}
