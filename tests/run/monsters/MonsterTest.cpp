// Monster: scaling, the damage rules, the hit flash, knock-back, death, removal for distance and pooled
// lives, on real objects in a headless run screen.

#include "run/monsters/MonsterFixture.h"
#include "run/monsters/StraightMovement.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

// Takes single monsters through a whole life: scaling, hits, flash and knock-back, death or
// removal for distance, and the return to the pool for another life. Monsters are placed around
// the player at the origin, whose status feeds the damage rules, and the tests read results from
// the monster, its events and the fixture's recorded stones and damage numbers. Time moves only
// through Step and StepSeconds, at 60 frames a second, so the frame counts are chosen to fall
// inside or beyond the 0.1 s hold and the 0.2 s fades.
class MonsterTest : public MonsterFixture {};

// [SECTION] Scaling -------------------------------------------------------------------------------------------

TEST_F(MonsterTest, SetDifficultScalesHealthDefenceAndDamageFromOneFigure) {
    Monster* m = MakeMonster({5, 0});
    // Health is rolled between 1 and 1.2 times the figure, hence the many draws. Repeating the
    // call on one monster also shows that each roll replaces the last: if they built on each
    // other, 1200 would soon be passed.
    for (int i = 0; i < 50; ++i) {
        m->SetDifficult(1000);
        EXPECT_GE(m->maxHealth, 1000);
        EXPECT_LE(m->maxHealth, 1200);
        EXPECT_EQ(m->health, static_cast<float>(m->maxHealth));
    }
    EXPECT_NEAR(m->defence, 1000.0f / 700.0f, 1e-5f);
    // Damage is the figure over 500, rounded up: 1000 gives exactly 2, 1001 gives 2.002 and so 3.
    EXPECT_EQ(m->damage, 2);
    m->SetDifficult(1001);
    EXPECT_EQ(m->damage, 3);  // ceil

    // Overwrites come after it and truncate.
    m->SetHealth(99.9f);
    EXPECT_EQ(m->maxHealth, 99);
    EXPECT_EQ(m->health, 99.0f);
    m->SetDamage(7.8f);
    EXPECT_EQ(m->damage, 7);
}

TEST_F(MonsterTest, SetDifficultZeroMakesAMonsterTheFirstHitKills) {
    Monster* m = MakeMonster({5, 0});
    m->SetDifficult(0);
    EXPECT_EQ(m->maxHealth, 0);
    EXPECT_EQ(m->defence, 0.0f);
    EXPECT_EQ(m->damage, 0);
    // Even a hit of 0.1 deals at least 1, which takes health from 0 to -1, below the limit of 1
    // that a monster needs to live.
    m->GetDamage(0.1f, false);
    EXPECT_TRUE(m->isDie);
}

TEST_F(MonsterTest, HealStopsAtFullHealthAndLeavesTheBarAlone) {
    Monster* m = MakeMonster({5, 0}, 100);
    GameObject* bar = GameObject::Create("bar", &m->transform());
    m->healthBar = bar;
    Hit(*m, 50);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.5f);
    // The heal is capped at maxHealth. The bar is resized by hits, 50 of 100 giving half its
    // width, and a heal does not touch it, so it stays at half until another hit.
    m->GetHeal(1000);
    EXPECT_EQ(m->health, 100.0f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.5f);
}

// [SECTION] Damage rules --------------------------------------------------------------------------------------

TEST_F(MonsterTest, DamageRulesForDefenceBossAndCriticalHits) {
    // The first columns set up the hit, the monster and the player's status; dealt is the health
    // lost and also the number shown, kind the style of that number: 0 for a plain hit, 2 for a
    // critical one.
    struct Case {
        const char* what;
        float hit;
        float defence;
        bool boss;
        float bossDamage;
        float critical;
        float criDamage;
        float dealt;
        int kind;
    };
    // The order of the steps decides the results: subtract the defence, raise to at least 1,
    // multiply for a boss, truncate, then multiply and round for a critical. In the second case
    // 0.5 - 2 is raised to 1, times 1.5 is 1.5, cut to 1. Had the floor come last, the boss
    // multiplier would have no part in it.
    const Case cases[] = {
        {"a hit below the defence deals 1", 0.5f, 2, false, 1, 0, 1.5f, 1, 0},
        {"a boss truncates after its multiplier", 0.5f, 2, true, 1.5f, 0, 1.5f, 1, 0},
        {"the rest after defence is truncated", 10, 2.5f, false, 1, 0, 1.5f, 7, 0},
        {"boss damage multiplies bosses only", 10, 0, false, 3, 0, 1.5f, 10, 0},
        {"boss damage on a boss", 10, 0, true, 1.5f, 0, 1.5f, 15, 0},
        {"a critical 7 x 1.5 = 10.5 rounds to the even 10", 7, 0, false, 1, 1, 1.5f, 10, 2},
        {"a critical 5 x 1.5 = 7.5 rounds to the even 8", 5, 0, false, 1, 1, 1.5f, 8, 2},
        {"boss then critical: 10 x 1.5 = 15, x 1.5 = 22.5 -> 22", 10, 0, true, 1.5f, 1, 1.5f, 22, 2},
        {"critical 0 never crits", 9, 0, false, 1, 0, 3, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Enough health that no case kills, and a fresh monster so that no case inherits another's
        // state.
        Monster* m = MakeMonster({5, 0}, 100000);
        m->isBoss = c.boss;
        m->defence = c.defence;
        player->playerStatus.bossDamage = c.bossDamage;
        player->playerStatus.critical = c.critical;
        player->playerStatus.criDamage = c.criDamage;
        // The fixture collects numbers for the whole test, so the count of one below needs an
        // empty list.
        shown.clear();
        EXPECT_EQ(Hit(*m, c.hit), c.dealt);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, std::to_string(static_cast<int>(c.dealt)));
        EXPECT_EQ(shown[0].kind, c.kind);
    }
}

TEST_F(MonsterTest, EveryHitErodesTheDefenceForTheHitsAfterIt) {
    player->playerStatus.ignoreDefend = 0.5f;
    Monster* m = MakeMonster({5, 0}, 1000);
    // The erosion comes before the subtraction and is written back to the field. With a share of
    // 0.5 the first hit turns 8 into 4 and deals 10 - 4 = 6, the second meets 2 and deals 8.
    m->defence = 8;
    // The hits meet defence 4, 2 and 1.
    EXPECT_EQ(Hit(*m, 10), 6.0f);
    EXPECT_EQ(Hit(*m, 10), 8.0f);
    EXPECT_EQ(Hit(*m, 10), 9.0f);
    EXPECT_FLOAT_EQ(m->defence, 1.0f);

    // The boss share only counts against bosses.
    player->playerStatus.ignoreDefend = 0;
    player->playerStatus.bossignoreDefend = 0.5f;
    Monster* plain = MakeMonster({6, 0});
    plain->defence = 8;
    Hit(*plain, 10);
    EXPECT_FLOAT_EQ(plain->defence, 8.0f);
    // Same share and same defence as the plain monster, so the boss flag alone accounts for 8
    // becoming 4.
    Monster* boss = MakeMonster({7, 0});
    boss->isBoss = true;
    boss->defence = 8;
    Hit(*boss, 10);
    EXPECT_FLOAT_EQ(boss->defence, 4.0f);
}

TEST_F(MonsterTest, SimpleModeHidesTheDamageNumber) {
    // Only the display is switched off; the health lost must stay the same.
    MonsterSeams::Get().isSimpleMode = [] { return true; };
    Monster* m = MakeMonster({5, 0});
    EXPECT_EQ(Hit(*m, 12), 12.0f);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MonsterTest, HitEventsComeInTheirOrder) {
    std::vector<std::string> order;
    Monster* m = MakeMonster({5, 0}, 100);
    // A boss struck by a certain critical raises all three events from a single hit, which is what
    // makes their order visible.
    m->isBoss = true;
    player->playerStatus.critical = 1;
    player->onCritical.Add([&] { order.push_back("critical at " + std::to_string(static_cast<int>(m->health))); });
    m->GetDamaged.Add([&] { order.push_back("damaged at " + std::to_string(static_cast<int>(m->health))); });
    stage->onBossHit.Add([&](Monster&) { order.push_back("boss hit"); });
    m->GetDamage(10, false);
    // Subscribers to onCritical still see the health from before the hit, those of GetDamaged the
    // health after it: 10 x 1.5 = 15 taken from 100.
    EXPECT_EQ(order, (std::vector<std::string>{"critical at 100", "damaged at 85", "boss hit"}));
}

TEST_F(MonsterTest, HealthBelowOneKillsAndExactlyOneDoesNot) {
    Monster* lives = MakeMonster({5, 0}, 10);
    Hit(*lives, 9);
    EXPECT_EQ(lives->health, 1.0f);
    EXPECT_FALSE(lives->isDie);

    Monster* dies = MakeMonster({6, 0}, 10);
    // Written to the field directly, as SetHealth would cut 9.9 down to 9. The hit then leaves
    // 0.9, still positive, and the monster dies all the same.
    dies->health = 9.9f;
    Hit(*dies, 9);
    EXPECT_NEAR(dies->health, 0.9f, 1e-5f);
    EXPECT_TRUE(dies->isDie);
}

TEST_F(MonsterTest, AFailingHookDoesNotStopTheMonsterFromDying) {
    // Thrown in the middle of GetDamage, yet the plain call below returns: the exception must be
    // stopped on the way and not reach whoever dealt the hit.
    MonsterSeams::Get().playMonsterHit = [] { throw std::runtime_error("no sound device"); };
    Monster* m = MakeMonster({5, 0}, 5);
    m->defence = 4;
    m->GetDamage(100, false);
    // The erosion (step 1) ran before the failure; the rest of that hit was lost, the next one lands.
    EXPECT_FALSE(m->isDie);
    MonsterSeams::Get().playMonsterHit = [] {};
    m->GetDamage(100, false);
    EXPECT_TRUE(m->isDie);
}

// [SECTION] Flash, wake-up and knock-back -----------------------------------------------------------------------

TEST_F(MonsterTest, AHitFlashesOnlyThatMonsterAndFadesBackIn02Seconds) {
    Monster* a = MakeMonster({5, 0});
    Monster* b = MakeMonster({-5, 0});
    ASSERT_TRUE(a->render);
    // The effect stays enabled on the material all the time and is hidden by a blend of 0, so a
    // hit only has to move the blend. Each monster needs a blend of its own, or the second one
    // would flash too.
    EXPECT_TRUE(a->render->material().IsKeywordEnabled(Material::kHitEffect));
    EXPECT_EQ(a->HitEffectBlend(), 0.0f);
    Hit(*a, 1);
    EXPECT_EQ(a->HitEffectBlend(), 1.0f);
    EXPECT_EQ(b->HitEffectBlend(), 0.0f);
    Step(6);  // 0.1 s
    EXPECT_GT(a->HitEffectBlend(), 0.0f);
    EXPECT_LT(a->HitEffectBlend(), 1.0f);
    // Thirteen frames in all, about 0.22 s, just past the end of the fade.
    Step(7);
    EXPECT_EQ(a->HitEffectBlend(), 0.0f);
}

// The fade of death stops the flash where it was: a monster struck in mid-flash fades out that white.
TEST_F(MonsterTest, DyingStopsTheHitFlashWhereItIs) {
    Monster* m = MakeMonster({5, 0});
    Hit(*m, 1);
    Step(3);
    const float at = m->HitEffectBlend();
    EXPECT_GT(at, 0.0f);
    EXPECT_LT(at, 1.0f);
    m->DieImediate();
    Step(6);
    EXPECT_LT(m->SpriteAlpha(), 1.0f);
    // Exact equality is meant: nine frames into a 0.2 s fade a flash still running would have
    // moved on from its value at the third.
    EXPECT_EQ(m->HitEffectBlend(), at);
}

TEST_F(MonsterTest, TheFirstHitWakesADormantMonster) {
    Monster* m = MakeMonster({5, 0});
    m->SetMovement(std::make_shared<BasicMovement>());
    // Movement has to be stopped by hand here, so that the hit is what starts it again along with
    // clearing isSleeping.
    m->movement->SetMoving(false);
    m->isSleeping = true;
    Hit(*m, 1);
    EXPECT_FALSE(m->isSleeping);
    EXPECT_TRUE(m->movement->isMoving);
}

TEST_F(MonsterTest, KnockBackNeedsBothTheMonsterAndTheHitToAllowIt) {
    struct Case {
        bool monsterAllows;
        bool hitAllows;
        bool pushed;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "monster " << c.monsterAllows << ", hit " << c.hitAllows);
        Monster* m = MakeMonster({4, 0});
        m->SetMovement(std::make_shared<BasicMovement>());
        m->movement->speed = 2;
        m->isKnuckBack = c.monsterAllows;
        m->GetDamage(1, c.hitAllows);
        // A push holds the monster's own movement from the moment of the hit, otherwise it would
        // walk back against the push at once.
        EXPECT_EQ(m->movement->isMoving, !c.pushed);  // held for 0.1 s
        Step(2);  // one or two physics steps
        const float x = m->transform().position().x;
        if (c.pushed)
            EXPECT_GT(x, 4.3f);  // one step of 2 x 10 x 0.02 = 0.4 units away from the player
        else
            EXPECT_LT(x, 4.0f);  // walked towards the player instead
        Step(10);
        EXPECT_TRUE(m->movement->isMoving);  // the hold ended
        // The next case uses the same spot, so this monster must be gone first; the step after it
        // lets the removal take effect.
        GameObject::Destroy(m->gameObject());
        Step();
    }
}

TEST_F(MonsterTest, AMonsterWithoutMovementCanStillBeHitAndKilled) {
    Monster* m = MakeMonster({5, 0}, 3);
    EXPECT_FALSE(m->movement);
    // The hit allows knock-back on purpose: both the push and the wake-up have to cope with a null
    // movement, and death must still follow.
    m->GetDamage(10, true);
    EXPECT_TRUE(m->isDie);
    EXPECT_TRUE(m->isSleeping);  // nothing to wake
}

// [SECTION] Death ---------------------------------------------------------------------------------------------

TEST_F(MonsterTest, DeathRaisesItsEventsOnceDropsOneStoneAndFadesOut) {
    Monster* m = MakeMonster({5, 2}, 10);
    // The object is destroyed when the fade ends, and a Ref then reads null, where the raw pointer
    // would dangle. The alpha checks use m only while the object is known to exist.
    Ref<GameObject> obj(m->gameObject());
    int died = 0, kills = 0, damaged = 0;
    Vector2 diedAt;
    m->MonsterDie.Add([&](GameObject& o) {
        ++died;
        diedAt = o.transform().position();
    });
    m->GetDamaged.Add([&] { ++damaged; });
    player->onKill.Add([&](Monster& k) {
        ++kills;
        EXPECT_EQ(&k, m);
    });

    m->GetDamage(50, false);
    m->GetDamage(50, false);  // a hit during the fade lowers health and raises GetDamaged only
    // Die on a monster that is already dying does nothing more, so neither a second killing hit
    // nor a direct call can pay out twice.
    m->Die();
    EXPECT_EQ(died, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(damaged, 2);
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(stones[0], Vector2(5, 2));
    EXPECT_EQ(diedAt, Vector2(5, 2));
    // The collider goes off at death and not at the end of the fade, so the fading body no longer
    // touches anything.
    EXPECT_FALSE(m->col->enabled());

    Step(6);
    ASSERT_TRUE(obj);
    EXPECT_GT(m->SpriteAlpha(), 0.0f);
    EXPECT_LT(m->SpriteAlpha(), 1.0f);
    Step(8);
    EXPECT_FALSE(obj);  // removed after the 0.2 s fade
}

TEST_F(MonsterTest, DieImediateRemovesWithoutDropOrEvents) {
    Monster* m = MakeMonster({5, 0});
    Ref<GameObject> obj(m->gameObject());
    int events = 0;
    m->MonsterDie.Add([&](GameObject&) { ++events; });
    m->MonsterDeleted.Add([&] { ++events; });
    m->DieImediate();
    Step(3);
    // Eight frames of the first fade would otherwise be enough, together with what follows, to
    // hide a second call that never completes; the twenty frames after it cover a full 0.2 s from
    // the restart.
    m->DieImediate();  // restarts the fade
    Step(20);
    EXPECT_FALSE(obj);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(stones.empty());
}

// [SECTION] Removal for distance ------------------------------------------------------------------------------

TEST_F(MonsterTest, TheRemovalAreaIsABoxNotACircle) {
    // The box reaches 13 units sideways and 18 up or down, and the last argument widens both. The
    // edge itself still counts as inside, as the offsets of exactly 17 and 22 with +4 show.
    EXPECT_TRUE(Monster::IsOutsideRemovalBox({0, 0}, {14, 0}, 0));
    EXPECT_FALSE(Monster::IsOutsideRemovalBox({0, 0}, {0, 17}, 0));
    EXPECT_FALSE(Monster::IsOutsideRemovalBox({0, 0}, {12.9f, 17.9f}, 0));  // a corner 22 units away stays
    EXPECT_TRUE(Monster::IsOutsideRemovalBox({0, 0}, {0, -18.5f}, 0));
    // A unite mob's +4: up to 17 sideways and 22 vertically.
    EXPECT_FALSE(Monster::IsOutsideRemovalBox({0, 0}, {-17, 22}, 4));
    EXPECT_TRUE(Monster::IsOutsideRemovalBox({0, 0}, {17.5f, 0}, 4));
    EXPECT_TRUE(Monster::IsOutsideRemovalBox({0, 0}, {0, 22.5f}, 4));
    // Relative to the player wherever it stands.
    EXPECT_FALSE(Monster::IsOutsideRemovalBox({100, 100}, {113, 118}, 0));
}

TEST_F(MonsterTest, AFarMonsterIsRemovedAtItsNextCheckWithoutDying) {
    // At 14 this one is beyond the sideways reach of 13, while the one at 17 above is within the
    // vertical 18; the boss is far outside either way.
    Monster* side = MakeMonster({14, 0});
    Monster* above = MakeMonster({0, 17});
    Monster* boss = MakeMonster({30, 0});
    boss->isBoss = true;
    Ref<GameObject> sideObj(side->gameObject()), aboveObj(above->gameObject()), bossObj(boss->gameObject());
    int deleted = 0, died = 0;
    side->MonsterDeleted.Add([&] { ++deleted; });
    side->MonsterDie.Add([&](GameObject&) { ++died; });

    StepSeconds(0.2);  // the first check comes 0.1 s after the first frame
    EXPECT_FALSE(sideObj);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(died, 0);
    EXPECT_TRUE(stones.empty());
    EXPECT_TRUE(aboveObj);
    EXPECT_TRUE(bossObj);  // bosses are never removed for distance

    // The next check is 4 s later: a monster that drifts out waits for it.
    above->transform().SetPosition({0, 19});
    StepSeconds(3.5);
    EXPECT_TRUE(aboveObj);
    StepSeconds(1.0);
    EXPECT_FALSE(aboveObj);
    EXPECT_TRUE(bossObj);
}

TEST_F(MonsterTest, ADyingMonsterIsNotAlsoRemovedForDistance) {
    Monster* m = MakeMonster({14, 0}, 5);
    int deleted = 0;
    m->MonsterDeleted.Add([&] { ++deleted; });
    // Outside the box and dying at once: the first distance check, at 0.1 s, falls inside the 0.2
    // s fade and must leave the monster to its death, without raising MonsterDeleted.
    m->Die();
    StepSeconds(0.5);
    EXPECT_EQ(deleted, 0);
}

// [SECTION] Pooled lives --------------------------------------------------------------------------------------

TEST_F(MonsterTest, APooledMonsterStartsEveryLifeAfresh) {
    UseDungeon(0);
    const Prefab& kind = stage->mapset.monsters[0];
    Monster* first = MonsterTemplates::Spawn(kind, {3, 0});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->returnToPool);
    Ref<Monster> firstRef(first);
    int oldHandler = 0;
    first->MonsterDie.Add([&](GameObject&) { ++oldHandler; });
    // From here to the death, state is changed that a later life must not inherit. A new per-life
    // field on Monster needs a reset, and belongs both here and in the checks below.
    first->SetDifficult(500);
    first->plusRadiusDisabled += 4;  // what a unite wave does to its copy
    first->nonDisabled = true;       // and a press wave
    first->isBoss = true;
    first->SetScale(1.5f);
    first->SetMovement(std::make_shared<StraightMovement>());
    first->Die();
    StepSeconds(0.4);
    EXPECT_FALSE(first->gameObject()->activeSelf());  // back in the pool

    Monster* again = MonsterTemplates::Spawn(kind, {-3, 0});
    ASSERT_EQ(again, first);  // the same object, a new life
    // The object still exists, so Ref has to tell lives apart and not just objects; whoever kept a
    // target from the last life must not find the new monster in its place.
    EXPECT_FALSE(firstRef);   // refs of the last life read null
    EXPECT_FALSE(again->isDie);
    // A respawned monster has no health until SetHealth or SetDifficult gives it some, so a
    // spawner has to call one of them.
    EXPECT_EQ(again->maxHealth, 0);
    EXPECT_EQ(again->health, 0.0f);
    EXPECT_EQ(again->plusRadiusDisabled, 0.0f);
    EXPECT_FALSE(again->nonDisabled);
    EXPECT_FALSE(again->isBoss);
    EXPECT_EQ(again->transform().localScale(), Vector2::one());
    EXPECT_FALSE(again->movement);
    EXPECT_TRUE(again->isSleeping);
    EXPECT_TRUE(again->isKnuckBack);
    EXPECT_TRUE(again->col->enabled());
    EXPECT_EQ(again->SpriteAlpha(), 1.0f);
    EXPECT_EQ(again->transform().position(), Vector2(-3, 0));

    EXPECT_EQ(oldHandler, 1);
    // Health is set first because the new life starts at 0; the old handler's count must then stay
    // at 1 through this second death.
    again->SetHealth(5);
    again->Die();
    EXPECT_EQ(oldHandler, 1);  // the last life's subscribers are gone

    // A new life that strays far is removed for distance again (its check restarted with the life).
    StepSeconds(0.4);
    Monster* far = MonsterTemplates::Spawn(kind, {20, 0});
    StepSeconds(0.3);
    EXPECT_FALSE(far->gameObject()->activeSelf());
}

TEST_F(MonsterTest, ATimedRemovalBelongsToOneLifeOnly) {
    UseDungeon(0);
    const Prefab& kind = stage->mapset.monsters[4];
    Monster* m = MonsterTemplates::Spawn(kind, {3, 0});
    m->nonDisabled = true;
    m->RemoveAfter(1.0f);
    m->SetHealth(1);
    m->Die();
    StepSeconds(0.5);
    Monster* next = MonsterTemplates::Spawn(kind, {3, 0});
    // Without the same object coming back the test would prove nothing, as the old timer could not
    // reach the new monster.
    ASSERT_EQ(next, m);
    // The second life began at 0.5 s and the removal was due at 1 s. A timer left running would
    // take the new monster away half a second into its life; by now 1.5 s have passed.
    StepSeconds(1.0);  // the first life's removal time has passed
    EXPECT_TRUE(next->gameObject()->activeSelf());
}
