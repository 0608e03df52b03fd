// The surround spawner: the shrinking interval, the ring of ordinary spawns with its cap, kill counting and
// reward boxes, and the unite and press waves, on real objects in a headless run screen.

#include "run/monsters/MonsterFixture.h"
#include "run/monsters/StraightMovement.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

// Drives an AroundSpawner built from its own template on a headless run screen, writing the
// stage's clock, difficulty and dungeonDPS directly and then either calling one spawn method or
// stepping frames. The spawner and the tests share a few public fields: spawnTick is the current
// interval, posX and posY hold the last spawn offset from the player, and mobNum and killCount
// keep the tallies. Results are read back from those fields and from the live Monster objects.
// Whatever a test sets must be set before the spawn call, since health and speed are fixed on the
// monster then.
class AroundSpawnerTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        UseDungeon(0);
        GameObject* obj = GameObject::Instantiate(AroundSpawner::MakeTemplate());
        spawner = obj->GetComponent<AroundSpawner>();
        // Code that reaches the spawner through the stage must find this same instance, or the
        // counters checked here would not move.
        stage->aroundSpawner = spawner;
    }

    // Active monsters in the scene (pooled ones that went back are inactive and not found).
    static std::vector<Monster*> LiveMonsters() {
        // Collects from the scene by tag at the moment of the call, so the list goes stale after
        // any kill or step and has to be fetched again. The isDie check leaves out monsters that
        // are dying but still active.
        std::vector<Monster*> out;
        for (GameObject* o : GameObject::FindGameObjectsWithTag("Monster"))
            if (Monster* m = o->GetComponent<Monster>(); m && !m->isDie) out.push_back(m);
        return out;
    }

    // Points at the component on the scene object made in SetUp; the tests never delete it.
    AroundSpawner* spawner = nullptr;
};

// [SECTION] Interval ------------------------------------------------------------------------------------------

TEST_F(AroundSpawnerTest, TheIntervalEasesFromFirstTickTo003At540Seconds) {
    // Below one half the curve is 4x³, so 0.25 gives 4 x 0.015625 = 0.0625. The upper half mirrors
    // it: 0.75 gives 1 - 0.0625 = 0.9375.
    EXPECT_EQ(AroundSpawner::EaseInOutCubic(0), 0.0f);
    EXPECT_FLOAT_EQ(AroundSpawner::EaseInOutCubic(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(AroundSpawner::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AroundSpawner::EaseInOutCubic(0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(AroundSpawner::EaseInOutCubic(1), 1.0f);
    EXPECT_GT(AroundSpawner::EaseInOutCubic(1.1f), 1.0f);  // applied beyond 1 as well

    EXPECT_FLOAT_EQ(AroundSpawner::IntervalAt(0, 1), 1.0f);
    // Halfway through the 540 seconds the ease is 0.5, so the interval is midway between 1 and
    // 0.03: 1 - 0.97 x 0.5 = 0.515.
    EXPECT_NEAR(AroundSpawner::IntervalAt(270, 1), 0.515f, 1e-6f);
    EXPECT_NEAR(AroundSpawner::IntervalAt(540, 1), 0.03f, 1e-6f);
    const float past = AroundSpawner::IntervalAt(541, 1);
    EXPECT_LT(past, 0.03f);
    EXPECT_GE(past, 0.02f);
    // At 700 seconds the unclamped curve would be below zero, so without the clamp there would be
    // no usable interval.
    EXPECT_EQ(AroundSpawner::IntervalAt(700, 1), 0.02f);  // the lower clamp
}

TEST_F(AroundSpawnerTest, TheSpawnerReadsFirstTickFromItsDataAndFollowsTheRunClock) {
    EXPECT_EQ(spawner->firstTick, 1.0f);  // data/spawner.json
    stage->timer = 270;
    // Initializing works out the interval from the clock at once, without waiting for the periodic
    // update.
    spawner->Initializing();
    EXPECT_NEAR(spawner->spawnTick, 0.515f, 1e-6f);

    stage->timer = 540;
    StepSeconds(1.05);
    EXPECT_NEAR(spawner->spawnTick, 0.03f, 1e-6f);
    stage->timer = 541;
    StepSeconds(1.0);
    const float last = spawner->spawnTick;
    EXPECT_LT(last, 0.03f);
    // The update that took it below the floor was the last one.
    stage->timer = 0;
    StepSeconds(2.0);
    // A clock of 0 would bring the interval back to 1 if the updates still ran, so an unchanged
    // value shows that they have ended.
    EXPECT_EQ(spawner->spawnTick, last);
}

TEST_F(AroundSpawnerTest, TheDeveloperPanelSetsBothTicks) {
    // Both have to change: later intervals are eased from firstTick, so setting spawnTick alone
    // would last only until the next update.
    spawner->SetSpawnTime(0.25f);
    EXPECT_EQ(spawner->firstTick, 0.25f);
    EXPECT_EQ(spawner->spawnTick, 0.25f);
}

// [SECTION] Ordinary monsters ---------------------------------------------------------------------------------

TEST_F(AroundSpawnerTest, OrdinaryMonstersAppearOnTheBorderOfA24By34BoxScaledToTheRun) {
    // The player stands away from the origin so that a spawn placed around the world's centre
    // would fail.
    player->transform().SetPosition({100, -50});
    stage->dungeonDPS = 1000;
    stage->difficulty = 4;
    for (int i = 0; i < 100; ++i) {
        Monster* m = spawner->SpawnMonster(stage->mapset.GetRandomMonster());
        ASSERT_TRUE(m);
        const Vector2 off = m->transform().position() - Vector2(100, -50);
        // posX and posY are offsets, not world positions: a right-side spawn at x = 112 leaves
        // posX at 12.
        EXPECT_NEAR(off.x, spawner->posX, 1e-4f);
        EXPECT_NEAR(off.y, spawner->posY, 1e-4f);
        // A point on the border has one coordinate at its full half-size, 12 or 17, while the
        // other lies anywhere within its range.
        const bool sides = std::fabs(std::fabs(off.x) - 12) < 1e-3f && std::fabs(off.y) <= 17.001f;
        const bool topBottom = std::fabs(std::fabs(off.y) - 17) < 1e-3f && std::fabs(off.x) <= 12.001f;
        EXPECT_TRUE(sides || topBottom) << off.x << ", " << off.y;
        EXPECT_FALSE(m->isSleeping);
        EXPECT_GE(m->maxHealth, 1000);
        EXPECT_LE(m->maxHealth, 1200);
        ASSERT_TRUE(m->movement);
        EXPECT_FLOAT_EQ(m->movement->speed, 2.1f);  // 1.5 + 0.15 x difficulty
        EXPECT_EQ(m->movement->radius, 0.0f);
        EXPECT_TRUE(m->movement->isMoving);
    }
    EXPECT_EQ(spawner->mobNum, 100);
}

TEST_F(AroundSpawnerTest, TheFirstDrawPicksTheSignAndTheSecondTheKindOfSide) {
    // A seed whose first two draws are r >= 0.5 and s < 0.5: a left side spawn.
    uint32_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        const float r = Random::value();
        const float s = Random::value();
        if (r >= 0.5f && s < 0.5f) break;
    }
    // Seeding again rewinds the generator, so the spawner receives the two draws just examined and
    // not the third and fourth. A fixed monster entry is passed so that the test adds no random
    // pick before them.
    Random::InitState(seed);
    Monster* m = spawner->SpawnMonster(stage->mapset.monsters[1]);
    ASSERT_TRUE(m);
    EXPECT_EQ(spawner->posX, -12.0f);
    EXPECT_LE(std::fabs(spawner->posY), 17.0f);
}

// The limit is checked before the new monster is counted, so 460 still lets one through and the
// count can reach 461.
TEST_F(AroundSpawnerTest, MoreThan460CountedMonstersBlockOrdinarySpawns) {
    spawner->mobNum = 461;
    EXPECT_EQ(spawner->SpawnMonster(stage->mapset.monsters[1]), nullptr);
    EXPECT_EQ(spawner->mobNum, 461);
    spawner->mobNum = 460;
    EXPECT_NE(spawner->SpawnMonster(stage->mapset.monsters[1]), nullptr);
    EXPECT_EQ(spawner->mobNum, 461);
}

TEST_F(AroundSpawnerTest, KillsAndRemovalsAreCountedApart) {
    Monster* killed = spawner->SpawnMonster(stage->mapset.monsters[1]);
    Monster* strays = spawner->SpawnMonster(stage->mapset.monsters[2]);
    ASSERT_TRUE(killed && strays);
    EXPECT_EQ(spawner->mobNum, 2);
    killed->Die();
    EXPECT_EQ(spawner->mobNum, 1);
    EXPECT_EQ(spawner->killCount, 1);
    EXPECT_EQ(stones.size(), 1u);

    // The monster is stopped first so that it cannot walk back towards the player before the
    // distance check removes it.
    strays->movement->isMoving = false;
    strays->transform().SetPosition({40, 0});
    StepSeconds(0.3);
    EXPECT_EQ(spawner->mobNum, 0);
    EXPECT_EQ(spawner->killCount, 1);
    EXPECT_EQ(stones.size(), 1u);
}

TEST_F(AroundSpawnerTest, TheRewardChanceFollowsTheIntervalAtTheMomentOfDeath) {
    int boxes = 0;
    std::vector<int> dropNums;
    spawner->rewardObject = Prefab{"RewardBox", [&boxes](GameObject&) { ++boxes; }};
    // Records the number handed to each box; the single entry expected below also shows that the
    // first death asked for none.
    MonsterSeams::Get().setRewardDropNum = [&](GameObject&, int n) { dropNums.push_back(n); };

    // Spawned while the interval made a box certain, killed once it made it impossible.
    spawner->spawnTick = 50;  // 50 x 0.024 = 1.2
    Monster* a = spawner->SpawnMonster(stage->mapset.monsters[1]);
    spawner->spawnTick = 0;
    a->Die();
    EXPECT_EQ(boxes, 0);

    // And the other way round.
    Monster* b = spawner->SpawnMonster(stage->mapset.monsters[1]);
    // Read before the kill, so the check does not depend on where the monster's object is
    // afterwards.
    const Vector2 at = b->transform().position();
    spawner->spawnTick = 50;
    b->Die();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(dropNums, std::vector<int>{1});
    auto found = GameObject::Find("RewardBox");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->transform().position(), at);
}

TEST_F(AroundSpawnerTest, SpawningRunsFromTheStartUntilItIsSwitchedOff) {
    spawner->Initializing();
    EXPECT_EQ(spawner->mobNum, 1);  // the first monster comes at once
    StepSeconds(3.5);
    // One at the start and one after each of the three full intervals of about a second: 1 + 3 =
    // 4.
    EXPECT_EQ(spawner->mobNum, 4);
    spawner->isSpawning = false;  // the boss stage
    StepSeconds(5);
    EXPECT_EQ(spawner->mobNum, 4);
}

// [SECTION] Unite wave ----------------------------------------------------------------------------------------

TEST_F(AroundSpawnerTest, AUniteWaveIsAPackOfThirtyChargingThroughThePlayer) {
    stage->dungeonDPS = 1000;
    spawner->SpawnUniteMob();
    const auto pack = LiveMonsters();
    ASSERT_EQ(pack.size(), 30u);
    EXPECT_EQ(spawner->mobNum, 30);
    // The offset serves as a world position here, which holds only while the player stands at the
    // origin.
    const Vector2 centre(spawner->posX, spawner->posY);
    const bool sides = std::fabs(std::fabs(centre.x) - 15) < 1e-3f && std::fabs(centre.y) <= 20.001f;
    const bool topBottom = std::fabs(std::fabs(centre.y) - 20) < 1e-3f && std::fabs(centre.x) <= 15.001f;
    EXPECT_TRUE(sides || topBottom);
    // For these monsters targetPos holds a direction, not a point. From a centre of (15, 20), 25
    // units away, it is (-0.6, -0.8), and sharing it keeps the pack together.
    const Vector2 towardsPlayer = (-centre).normalized();
    for (Monster* m : pack) {
        const Vector2 off = m->transform().position() - centre;
        EXPECT_LE(std::fabs(off.x), 0.1001f);
        EXPECT_LE(std::fabs(off.y), 0.1001f);
        EXPECT_TRUE(dynamic_cast<StraightMovement*>(m->movement.get()));
        EXPECT_EQ(m->movement->speed, 5.0f);
        EXPECT_EQ(m->movement->radius, 2.0f);
        EXPECT_NEAR(m->movement->targetPos.x, towardsPlayer.x, 1e-5f);
        EXPECT_NEAR(m->movement->targetPos.y, towardsPlayer.y, 1e-5f);
        EXPECT_EQ(m->plusRadiusDisabled, 4.0f);
        EXPECT_GE(m->maxHealth, 500);
        EXPECT_LE(m->maxHealth, 600);
        EXPECT_FALSE(m->isSleeping);
    }
    // The pack flies through where the player stood and is removed once far beyond; no kill is counted.
    StepSeconds(16);
    // At speed 5 the pack covers 80 units in 16 seconds, while it starts at most about 25 from the
    // player. Removal for distance must give back all 30 places in mobNum.
    EXPECT_TRUE(LiveMonsters().empty());
    EXPECT_EQ(spawner->mobNum, 0);
    EXPECT_EQ(spawner->killCount, 0);
}

TEST_F(AroundSpawnerTest, NoUniteWaveEverComesAtDifficultyOne) {
    spawner->isSpawning = true;
    // The coroutine is started alone, without Initializing, so no ordinary spawn can raise mobNum
    // and any rise would be a unite wave.
    spawner->StartCoroutine(spawner->SpawnUniteMobCor());
    StepSeconds(240);
    EXPECT_EQ(spawner->mobNum, 0);
}

TEST_F(AroundSpawnerTest, AtDifficultyTenBurstsComeFrom64SecondsOnAtLeast4SecondsApart) {
    stage->difficulty = 10;
    spawner->isSpawning = true;
    spawner->StartCoroutine(spawner->SpawnUniteMobCor());
    std::vector<double> bursts;
    int last = 0;
    for (int frame = 0; frame < 60 * 160; ++frame) {
        Step();
        // A rise since the previous frame marks a burst. The last count is updated every frame,
        // falls included, so that a new pack is still noticed after an earlier one has been
        // removed.
        if (spawner->mobNum > last) bursts.push_back(Time::time());
        last = spawner->mobNum;
    }
    // Five bursts give the loop below at least four gaps to check; with fewer than two it would
    // pass without testing anything.
    ASSERT_GE(bursts.size(), 5u);
    EXPECT_GE(bursts.front(), 64.0 - 1e-3);
    for (size_t i = 1; i < bursts.size(); ++i) EXPECT_GE(bursts[i] - bursts[i - 1], 4.0 - 1e-3);
}

// [SECTION] Press wave ----------------------------------------------------------------------------------------

TEST_F(AroundSpawnerTest, APressWaveRingsThePlayerAndLeaves25SecondsLater) {
    int boxes = 0;
    spawner->rewardObject = Prefab{"RewardBox", [&boxes](GameObject&) { ++boxes; }};
    // With the chance at 50 x 0.024 = 1.2, a missing box can only come from the press mobs' own
    // rule and not from luck.
    spawner->spawnTick = 50;  // a box would be certain for an ordinary monster
    player->transform().SetPosition({3, 4});
    stage->dungeonDPS = 100;
    spawner->SpawnPressMob();
    auto ring = LiveMonsters();
    ASSERT_EQ(ring.size(), 100u);
    EXPECT_EQ(spawner->mobNum, 0);  // press mobs are not counted
    for (Monster* m : ring) {
        const Vector2 off = m->transform().position() - Vector2(3, 4);
        EXPECT_NEAR(off.magnitude(), 19.0f, 1e-3f);
        EXPECT_NEAR(m->movement->targetPos.x, -off.normalized().x, 1e-4f);
        EXPECT_NEAR(m->movement->targetPos.y, -off.normalized().y, 1e-4f);
        EXPECT_EQ(m->movement->speed, 0.4f);
        // This flag exempts the ring from removal for distance, so it needs its own timed
        // departure.
        EXPECT_TRUE(m->nonDisabled);
        EXPECT_FALSE(m->isKnuckBack);
        EXPECT_FALSE(m->arrow);
        EXPECT_EQ(m->maxHealth, 4000);
        EXPECT_NEAR(m->defence, 800.0f / 700.0f, 1e-4f);
        ASSERT_TRUE(m->rb);
        EXPECT_EQ(m->rb->mass(), 2.0f);
    }
    // A hit does not push it back.
    Monster* first = ring.front();
    first->GetDamage(1, true);
    EXPECT_TRUE(first->movement->isMoving);

    // Killing one: a stone, no count, no box.
    Monster* victim = ring.back();
    victim->Die();
    EXPECT_EQ(stones.size(), 1u);
    EXPECT_EQ(spawner->killCount, 0);
    EXPECT_EQ(boxes, 0);

    // The ring closes in and nothing is removed for distance, though half of it starts outside the box.
    StepSeconds(24.5);
    // Fetched again because the old list still holds the monster killed above.
    ring = LiveMonsters();
    EXPECT_EQ(ring.size(), 99u);
    float mean = 0;
    for (Monster* m : ring) mean += (m->transform().position() - Vector2(3, 4)).magnitude();
    // Unhindered, each would have walked 0.4 x 24.5 = 9.8 units, from 19 to about 9.2; the limit
    // of 12 leaves room for crowding.
    EXPECT_LT(mean / static_cast<float>(ring.size()), 12.0f);
    // Brings the total to 25.5 seconds, just past the ring's departure.
    StepSeconds(1.0);
    EXPECT_TRUE(LiveMonsters().empty());
}

TEST_F(AroundSpawnerTest, APressMobsObjectLosesItsPressValuesInItsNextLife) {
    stage->dungeonDPS = 100;
    spawner->SpawnPressMob();
    StepSeconds(25.5);
    ASSERT_TRUE(LiveMonsters().empty());

    Monster* m = spawner->SpawnMonster(stage->mapset.monsters[4]);
    ASSERT_TRUE(m);
    // Pooled objects are reused, so a spawn has to restore these values itself; a leftover
    // nonDisabled would keep an ordinary monster in the count however far it strayed.
    EXPECT_FALSE(m->nonDisabled);
    EXPECT_TRUE(m->isKnuckBack);
    EXPECT_EQ(m->rb->mass(), 1.0f);
    // And so it is removed for distance like any ordinary monster.
    m->movement->isMoving = false;
    m->transform().SetPosition({30, 0});
    StepSeconds(4.5);
    EXPECT_EQ(spawner->mobNum, 0);
}
