// The monsters with behaviour of their own: the healer mends its neighbours, the spitter spits pooled
// monsters with health of its own measure and dies without a stone, and the spawn boss hides behind its
// brood and comes back when the last counted minion dies.

#include "run/bosses/ArrowTemplates.h"
#include "run/monsters/HealMonster.h"
#include "run/monsters/MonsterFixture.h"
#include "run/monsters/SpawnBoss.h"
#include "run/monsters/SpecialMonsterTemplates.h"
#include "run/monsters/Spitter.h"
#include "platform/core/ObjectPool.h"
#include "run/RunTally.h"

class SpecialMonstersTest : public MonsterFixture {};

TEST_F(SpecialMonstersTest, AHealerMendsEveryMonsterAroundItUpToTheirFullHealth) {
    Monster* healer = MakeMonster({0, 6}, 100);
    healer->damage = 4;
    Monster* hurt = MakeMonster({1, 6}, 100);
    Monster* far = MakeMonster({0, 14}, 100);
    healer->health = 50;
    hurt->health = 99;
    far->health = 10;
    auto* heal = healer->gameObject()->AddComponent<HealMonster>();
    heal->healAmount = 0.5f;  // 0.5 x damage 4 = 2 a heal
    heal->radius = 3;
    heal->hit_Interval = 1;
    Step();  // the first heal is at once
    EXPECT_FLOAT_EQ(healer->health, 52.0f);
    EXPECT_FLOAT_EQ(hurt->health, 100.0f);  // never above its maximum
    EXPECT_FLOAT_EQ(far->health, 10.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(healer->health, 54.0f);

    // Neither a circle nor a box: nothing.
    heal->circle = false;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(healer->health, 54.0f);
}

TEST_F(SpecialMonstersTest, ASpitterSpitsMonstersOfItsOwnMeasureAndDiesWithoutAStone) {
    UseDungeon(0);
    SpecialMonsterTemplates::RegisterSpitPool(stage->mapset);
    GameObject* o = GameObject::Instantiate(SpecialMonsterTemplates::Spitter(stage->mapset), {0, 6});
    auto* spitter = dynamic_cast<Spitter*>(o->GetComponent<Monster>());
    ASSERT_NE(spitter, nullptr);
    spitter->SetHealth(100);
    for (int i = 0; i < 20; ++i) spitter->SpawnAttack(1);
    int spat = 0;
    for (GameObject* m : GameObject::FindGameObjectsWithTag("Monster")) {
        Monster* mon = m->GetComponent<Monster>();
        if (mon == spitter) continue;
        ++spat;
        EXPECT_GE(mon->maxHealth, 100);
        EXPECT_LE(mon->maxHealth, 199);
        EXPECT_FALSE(mon->isSleeping) << "spat monsters come at the player";
    }
    EXPECT_EQ(spat, 20);
    EXPECT_EQ(Spitter::Alive(), 20);

    int kills = 0, deaths = 0;
    player->onKill.Add([&](Monster&) { ++kills; });
    spitter->MonsterDie.Add([&](GameObject&) { ++deaths; });
    const size_t stonesBefore = stones.size();
    spitter->Die();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(stones.size(), stonesBefore);
}

TEST_F(SpecialMonstersTest, TheSpawnBossReturnsWhenItsLastCountedMinionDies) {
    UseDungeon(0);
    stage->dungeonDPS = 10;
    ArrowTemplates::RegisterPools();
    RunTally::Reset();
    GameObject* o = GameObject::Instantiate(SpecialMonsterTemplates::SpawnBoss(stage->mapset), {0, 8});
    auto* boss = dynamic_cast<SpawnBoss*>(o->GetComponent<Monster>());
    ASSERT_NE(boss, nullptr);
    boss->nonDisabled = true;
    RunTally::boss.monster = boss;
    StepSeconds(1.02);  // FirstSkill after 1 s: the brood comes out on the boss's point
    for (GameObject* m : GameObject::FindGameObjectsWithTag("Monster"))
        EXPECT_LT((m->transform().position() - boss->transform().position()).magnitude(), 0.1f);
    StepSeconds(0.68);  // then it shrinks away
    EXPECT_TRUE(boss->superArmor);
    EXPECT_NEAR(boss->transform().localScale().x, 0.0f, 1e-3f);
    std::vector<Monster*> minions;
    for (GameObject* m : GameObject::FindGameObjectsWithTag("Monster"))
        if (m->GetComponent<Monster>() != boss) minions.push_back(m->GetComponent<Monster>());
    ASSERT_EQ(static_cast<int>(minions.size()), boss->spawnCount);
    for (size_t i = 0; i + 1 < minions.size(); ++i) minions[i]->Die();
    EXPECT_TRUE(boss->superArmor) << "one counted minion still lives";
    minions.back()->Die();
    EXPECT_FALSE(boss->superArmor);
    StepSeconds(2.1);  // back at its size, then the three-armed spiral after a second
    EXPECT_NEAR(boss->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_GE(RunTally::boss.shots, 3);
    EXPECT_EQ(RunTally::boss.shots % 3, 0);
}
