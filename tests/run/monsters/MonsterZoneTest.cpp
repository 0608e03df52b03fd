// Zones and spawners: the grid of zones filling around the player and far zones going, the elites a
// spawner makes and what their deaths leave, spawners too near the player, reward boxes, and the spawn boss
// met on the map.

#include "run/monsters/MonsterFixture.h"
#include "run/monsters/MonsterSpawner.h"
#include "run/monsters/MonsterZone.h"
#include "run/monsters/RewardBox.h"
#include "run/monsters/SpawnBoss.h"
#include "run/monsters/SpecialMonsterTemplates.h"
#include "run/monsters/ZoneTuning.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/player/CoinMagnet.h"
#include "run/MapGenerator.h"
#include "run/RunTally.h"

#include <set>

class MonsterZoneTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        RunTally::Reset();
        map = GameObject::Create("MapGenerator")->AddComponent<MapGenerator>();
        map->monsterZone = MonsterZone::MakeTemplate(false);
        // The character gets a body so zones and boxes notice it.
        auto* rb = player->gameObject()->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        rb->SetMass(1000);
        rb->SetSleepingAllowed(false);
        player->gameObject()->AddComponent<CircleCollider2D>(0.4f);
    }

    static std::set<std::pair<int, int>> ZoneCells() {
        std::set<std::pair<int, int>> cells;
        for (MonsterZone* z : Zones()) {
            const Vector2 p = z->transform().position();
            cells.insert({static_cast<int>(std::lround(p.x / MonsterZone::kStepX)),
                          static_cast<int>(std::lround(p.y / MonsterZone::kStepY))});
        }
        return cells;
    }
    static std::vector<MonsterZone*> Zones() {
        std::vector<MonsterZone*> out;
        for (GameObject* o : GameObject::FindGameObjectsWithTag("Untagged"))
            if (auto* z = o->GetComponent<MonsterZone>()) out.push_back(z);
        return out;
    }
    MonsterSpawner* MakeSpawner(SpawnDifficult d, Vector2 at, Prefab boss = {}) {
        GameObject* o = GameObject::Instantiate(MonsterSpawner::MakeTemplate(d, {}, boss), at);
        return o->GetComponent<MonsterSpawner>();
    }

    MapGenerator* map = nullptr;
};

TEST_F(MonsterZoneTest, ZonesFillTheGridAroundThePlayerAndFarZonesGo) {
    GameObject::Instantiate(MonsterZone::MakeTemplate(true), {0, 0});
    Step(2);
    // The starting zone makes its eight neighbours at once.
    std::set<std::pair<int, int>> expected;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) expected.insert({i, j});
    EXPECT_EQ(ZoneCells(), expected);

    // Entering the zone to the right makes the column beyond it.
    player->transform().SetPosition({MonsterZone::kStepX, 0});
    Step(3);
    for (int j = -1; j <= 1; ++j) expected.insert({2, j});
    EXPECT_EQ(ZoneCells(), expected);
    EXPECT_EQ(RunTally::zonesEntered, 2);  // the starting zone and this one

    // Far from them all, the zones go at their next check (the starting zone stays: it never checks).
    player->transform().SetPosition({500, 0});
    StepSeconds(21.0);
    EXPECT_EQ(ZoneCells(), (std::set<std::pair<int, int>>{{0, 0}}));
}

TEST_F(MonsterZoneTest, TheStartingZoneHoldsNothingAndNewZonesKeepTheirThingsInside) {
    stage->dungeonDPS = 100;
    UseDungeon(0);
    map->monsters = {MonsterSpawner::MakeTemplate(SpawnDifficult::Eazy)};
    GameObject::Instantiate(MonsterZone::MakeTemplate(true), {0, 0});
    Step(3);
    for (MonsterZone* z : Zones()) {
        const Vector2 c = z->transform().position();
        for (Transform* t : z->transform().children()) {
            const Vector2 p = t->position();
            EXPECT_LE(std::fabs(p.x - c.x), 21.4f + 1e-3f);
            EXPECT_LE(std::fabs(p.y - c.y), 38.4f + 1e-3f);
        }
        if (z->isFirst) {
            EXPECT_EQ(z->transform().childCount(), 0);
        }
    }
}

TEST_F(MonsterZoneTest, AnEliteIsTheMapsMonsterOneGradeUpScaledFromTheRun) {
    UseDungeon(0);
    stage->dungeonDPS = 1000;
    stage->mapset.maxScore = 5000;
    stage->mapset.maxDam = 90;
    stage->difficulty = 5;
    stage->timer = 600;  // past the early share of an elite's damage
    struct Case {
        SpawnDifficult d;
        const char* kind;
        int lo, hi;
        int a;
    };
    // b = 1000 + 5000 / 5 = 2000; health (0.5a + 1.5) x 2b x 10 to 1.2 times that.
    for (const Case c : {Case{SpawnDifficult::Eazy, "Monster.0.1", 80000, 96000, 1},
                         Case{SpawnDifficult::Normal, "Monster.0.2", 100000, 120000, 2},
                         Case{SpawnDifficult::Hard, "Monster.0.3", 120000, 144000, 3}}) {
        MonsterSpawner* s = MakeSpawner(c.d, {0, 30});
        Monster* e = s->bossMonster.Get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->gameObject()->name, c.kind);
        EXPECT_GE(e->maxHealth, c.lo);
        EXPECT_LE(e->maxHealth, c.hi);
        EXPECT_NEAR(e->defence, 4000.0f / 700.0f * c.a, 1e-3f);  // Normal: about 11.43
        EXPECT_EQ(e->damage, static_cast<int>(90.0f / 3.0f * c.a));
        EXPECT_TRUE(e->isBoss);
        EXPECT_TRUE(e->isSleeping);
        EXPECT_FALSE(e->isKnuckBack);
        EXPECT_FALSE(e->arrow);
        EXPECT_FLOAT_EQ(e->transform().localScale().x, 1.5f);
        EXPECT_FLOAT_EQ(e->movement->speed, 0.2f * 5 + 2);
        EXPECT_FLOAT_EQ(e->movement->radius, 8.0f);
        s->RemoveSpawnerImmediately();
        Step();
    }
}

TEST_F(MonsterZoneTest, AnEliteMadeEarlyInTheRunHitsForAShareOfItsDamage) {
    UseDungeon(0);
    stage->mapset.maxDam = 90;  // a Hard elite's full damage: 90
    const ZoneTuning saved = ZoneTuning::Get();
    std::vector<DataProblem> problems;
    ZoneTuning::Override(ZoneTuning::FromJson(
        R"({"spawner": {"eliteDamageStart": 0.4, "eliteDamageRamp": 300, "eliteDamageDungeons": 1}})", &problems));
    EXPECT_TRUE(problems.empty());
    for (const auto& [t, damage] : std::vector<std::pair<float, int>>{{0.0f, 36}, {150.0f, 63}, {300.0f, 90}, {550.0f, 90}}) {
        stage->timer = t;
        MonsterSpawner* s = MakeSpawner(SpawnDifficult::Hard, {0, 30});
        ASSERT_NE(s->bossMonster.Get(), nullptr);
        EXPECT_EQ(s->bossMonster->damage, damage) << "made at " << t << " s";
        s->RemoveSpawnerImmediately();
        Step();
    }
    // A share above 1 is refused; none given is the full damage from the start.
    ZoneTuning::FromJson(R"({"spawner": {"eliteDamageStart": 1.5}})", &problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_FLOAT_EQ(ZoneTuning::FromJson("{}").EliteDamageShare(0.0f, 0), 1.0f);
    // Only the first dungeons: the deeper ones' elites hit as hard from the start.
    EXPECT_FLOAT_EQ(ZoneTuning::Get().EliteDamageShare(0.0f, 0), 0.4f);
    EXPECT_FLOAT_EQ(ZoneTuning::Get().EliteDamageShare(0.0f, 1), 1.0f);
    ZoneTuning::Override(saved);
}

TEST_F(MonsterZoneTest, AnElitesDeathLeavesABoxMovesTheClockAndTakesItsSpawner) {
    UseDungeon(0);
    stage->dungeonDPS = 50;
    stage->timer = 100;
    MonsterSpawner* s = MakeSpawner(SpawnDifficult::Hard, {0, 30});
    Ref<MonsterSpawner> spawner(s);
    Monster* e = s->bossMonster.Get();
    Step();
    e->Die();
    Step();
    std::vector<RewardBox*> boxes;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Untagged"))
        if (auto* b = o->GetComponent<RewardBox>()) boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->itemDropNum, 3);  // Hard: d + 1
    EXPECT_FALSE(boxes[0]->isRealItem);
    EXPECT_FLOAT_EQ(stage->timer, 110.0f);
    EXPECT_EQ(RunTally::elitesKilled, 1);
    StepSeconds(1.9);
    EXPECT_TRUE(spawner);
    StepSeconds(0.2);
    EXPECT_FALSE(spawner);
}

TEST_F(MonsterZoneTest, ASpawnerTooNearThePlayerGoesAtOnceUnlessItMakesTheStageBoss) {
    UseDungeon(0);
    Ref<MonsterSpawner> near(MakeSpawner(SpawnDifficult::Eazy, {0, 15}));
    Ref<Monster> elite(near->bossMonster.Get());
    Ref<MonsterSpawner> far(MakeSpawner(SpawnDifficult::Eazy, {0, 25}));
    GameObject* o = GameObject::Instantiate(MonsterSpawner::AsRealBoss(MonsterSpawner::MakeTemplate(SpawnDifficult::Eazy)), {0, 5});
    Ref<MonsterSpawner> real(o->GetComponent<MonsterSpawner>());
    Step(2);
    EXPECT_FALSE(near);
    EXPECT_FALSE(elite && elite->gameObject()->activeInHierarchy());
    EXPECT_TRUE(far);
    EXPECT_TRUE(real);
}

TEST_F(MonsterZoneTest, ABoxesExtraChancesFollowTheDropsAndWhatWasFound) {
    struct Case {
        int n, e, c;
        bool right;
        float equipment, scroll, conversion;
    };
    for (const Case k : {Case{1, 0, 0, true, 1.0f / 8, 0.2f, 0.5f}, Case{1, 0, 0, false, 1.0f / 5, 0.25f, 0.25f},
                         Case{3, 4, 2, true, 3.0f / 12, 3.0f / 7, 3.0f / 4}}) {
        const auto x = RewardBox::Chances(k.n, k.e, k.c, k.right);
        EXPECT_FLOAT_EQ(x.equipment, k.equipment);
        EXPECT_FLOAT_EQ(x.scroll, k.scroll);
        EXPECT_FLOAT_EQ(x.conversion, k.conversion);
    }
    EXPECT_FLOAT_EQ(RewardBox::FusionChance(0), 0.05f);
    EXPECT_FLOAT_EQ(RewardBox::FusionChance(2), 0.2f);
    EXPECT_FLOAT_EQ(RewardBox::FusionChance(4), 0.2f);
}

TEST_F(MonsterZoneTest, ABoxOpensOnceWithTenCoinsAndGoes) {
    stage->mapset.maxMoney = 3000;
    GameObject* o = GameObject::Instantiate(RewardBox::MakeTemplate(false, 2), {0, 10});
    Ref<GameObject> box(o);
    Step();
    o->GetComponent<RewardBox>()->OpenBox();
    EXPECT_EQ(RunTally::rewardBoxesOpened, 1);
    EXPECT_GE(RunTally::goldFound, 100.0f);  // maxMoney / 30 to / 20
    EXPECT_LE(RunTally::goldFound, 150.0f);
    int coins = 0;
    for (GameObject* c : GameObject::FindGameObjectsWithTag("Untagged")) coins += c->GetComponent<CoinMagnet>() ? 1 : 0;
    EXPECT_EQ(coins, 10);
    o->GetComponent<RewardBox>()->OpenBox();  // a second touch pays nothing
    EXPECT_EQ(RunTally::rewardBoxesOpened, 1);
    StepSeconds(1.0);
    EXPECT_FALSE(box);
}

TEST_F(MonsterZoneTest, ASpawnBossMetOnTheMapLeavesItsBigBoxAndDoesNotEndTheRun) {
    UseDungeon(0);
    stage->dungeonDPS = 20;
    int completions = 0;
    stage->onBossMonsterDie.Add([&] { ++completions; });
    MonsterSpawner* s = MakeSpawner(SpawnDifficult::Boss, {0, 30}, SpecialMonsterTemplates::SpawnBoss(stage->mapset));
    auto* boss = dynamic_cast<SpawnBoss*>(s->bossMonster.Get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->arenaCenter, Vector2(0, 30));
    EXPECT_EQ(boss->maxHealth, 2000);  // 100 x dungeonDPS

    // A cycle in phase 3: the counted minions and three that do not count; it hides meanwhile.
    boss->currentPhase = 3;
    const size_t before = GameObject::FindGameObjectsWithTag("Monster").size();
    StepSeconds(1.1);
    EXPECT_TRUE(boss->superArmor);
    EXPECT_EQ(boss->mobCount, boss->spawnCount);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Monster").size(), before + boss->spawnCount + 3);

    // Round it: an elite of another camp and an ordinary monster. Its death clears the ordinary one only (a
    // boss or an elite removed without a death would never end its fight).
    Monster* elite = MakeSpawner(SpawnDifficult::Eazy, {4, 33})->bossMonster.Get();
    Monster* plain = MakeMonster({-3, 28}, 100);
    plain->nonDisabled = true;
    Ref<Monster> eliteRef(elite), plainRef(plain);
    boss->GetDamage(1e9f, false);
    Step(30);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(eliteRef && !eliteRef->isDie && eliteRef->gameObject()->activeInHierarchy());
    EXPECT_FALSE(plainRef && plainRef->gameObject()->activeInHierarchy());
    int bigBoxes = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Untagged"))
        if (auto* b = o->GetComponent<RewardBox>()) bigBoxes += b->itemDropNum == 11 ? 1 : 0;
    EXPECT_EQ(bigBoxes, 1);
}
