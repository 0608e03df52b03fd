// The boss stage end to end on a run screen: the dungeon's scripted boss comes from the map's boss
// spawner into a walled arena around the player (wherever the player stands), its death completes the run
// once, pays the clear rewards and opens the next dungeon.

#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossMonster.h"
#include "run/bosses/BossTemplates.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/physics/Collider2D.h"
#include "lobby/DungeonSelectManager.h"
#include "run/MapGenerator.h"
#include "run/RunTally.h"
#include "equipment/SaveKeys.h"
#include "equipment/Material_Item.h"
#include "run/DungeonList.h"
#include "support/RunFixture.h"

class BossStageTest : public RunFixture {
protected:
    // A run of dungeon `d` whose player stands at `at`, with the map's boss spawner and the arena wall, put
    // into its boss stage.
    StageController* StartBossStage(int d, Vector2 at) {
        Mapset map = TestMap();
        map.stageId = d;
        map.boss = DungeonList::Dungeon(d).boss;
        map.look = DungeonList::Dungeon(d).look;
        MonsterTemplates::RegisterPool();
        map.monsters = MonsterTemplates::MonstersOf(d);
        ArrowTemplates::RegisterPools();
        StageController* stage = MakeStage(map);
        player = MakePlayer(at);
        player->attacking = false;
        GameObject::Create("MapGenerator")->AddComponent<MapGenerator>()->bossMonsters = {BossTemplates::BossSpawner(map)};
        stage->rectWall = BossTemplates::RectWall(map.look);
        Run(0.1);
        stage->timer = 601;
        Run(2.7);  // the next clock tick starts the stage; the warning stands 1.5 s
        return stage;
    }
    PlayerController* player = nullptr;
};

TEST_F(BossStageTest, TheDungeonsBossFightsInAnArenaAroundWhereThePlayerStood) {
    const Vector2 at{140, -75};
    StageController* stage = StartBossStage(3, at);
    auto* boss = dynamic_cast<BossMonster*>(stage->bossMonster.Get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossName, "StoneBoss");
    EXPECT_TRUE(boss->isStageBoss);
    EXPECT_EQ(RunTally::boss.name, "StoneBoss");
    EXPECT_TRUE(RunTally::boss.placed);
    // Every plain coordinate of its script is taken from the arena's centre: the player's spot.
    EXPECT_EQ(boss->arenaCenter, at);
    // The stage's strength replaced the creation figures.
    const Mapset& m = stage->Map();
    const float strength = m.maxScore * (100.0f + 40.0f * 3);
    EXPECT_GE(boss->maxHealth, static_cast<int>(strength));
    EXPECT_LE(boss->maxHealth, static_cast<int>(strength * 1.2f));
    EXPECT_EQ(boss->damage, static_cast<int>(m.maxDam * 0.5f));
    EXPECT_FLOAT_EQ(boss->defence, m.maxScore / 200.0f);
    // The wall: "Wall" above and below, "SideWall" left and right, around the player.
    int walls = 0, sides = 0;
    for (GameObject* w : GameObject::FindGameObjectsWithTag("Wall")) {
        ++walls;
        EXPECT_NEAR(w->transform().position().x, at.x, 1e-3f);
    }
    for (GameObject* w : GameObject::FindGameObjectsWithTag("SideWall")) {
        ++sides;
        EXPECT_NEAR(w->transform().position().y, at.y, 1e-3f);
    }
    EXPECT_EQ(walls, 2);
    EXPECT_EQ(sides, 2);
}

TEST_F(BossStageTest, TheBossDeathCompletesTheRunOnceEvenWhenHitDuringItsFade) {
    StageController* stage = StartBossStage(0, {30, 40});
    auto* boss = dynamic_cast<BossMonster*>(stage->bossMonster.Get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossName, "DemonBoss");
    int completions = 0;
    stage->onBossMonsterDie.Add([&] { ++completions; });
    int deaths = 0;
    boss->MonsterDie.Add([&](GameObject&) { ++deaths; });
    const float gold = DataManager::playerData.money;
    Ref<BossMonster> ref(boss);
    boss->GetDamage(1e9f, false);
    boss->GetDamage(1e9f, false);  // hits that still land during the 0.2 s fade
    Run(0.1);
    if (ref) ref->GetDamage(1e9f, false);
    Run(0.5);
    EXPECT_FALSE(ref) << "the boss is gone after its fade";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(stage->outcome.ended);
    EXPECT_TRUE(stage->outcome.isWin);
    EXPECT_EQ(stage->timerString, "클리어");
    EXPECT_TRUE(RunTally::boss.killed);

    // The clear rewards, once: 15 to 18 diamonds, half to all of maxMoney in gold, dungeon 0's equipment
    // and materials, a record of 600 that opens the next dungeon.
    int dia = 0, goldListed = 0;
    for (const auto& item : RunSeams::Get().invenItems()) {
        if (item->id == Material_Item::Diamond) dia += item->num;
        if (item->id == Material_Item::Gold) goldListed += item->num;
    }
    EXPECT_GE(dia, 15);
    EXPECT_LE(dia, 18);
    EXPECT_GE(goldListed, 500);
    EXPECT_LE(goldListed, 1000);
    EXPECT_FLOAT_EQ(DataManager::playerData.money - gold, static_cast<float>(goldListed));
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), 600);
    EXPECT_TRUE(DungeonSelectManager::CanOpen(1));
    EXPECT_FALSE(DungeonSelectManager::CanOpen(2));
}
