// The run screen's map pieces: the endless floor's tile jumps and parallax, the spawner marker that goes
// when the player touches it, placed obstacles, and the map generator's templates.

#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "run/MapGenerator.h"
#include "run/Obstacle.h"
#include "run/ScrollBackground.h"
#include "run/SpawnerStartObject.h"
#include "support/RunFixture.h"

#include <set>
#include <string>

namespace {

class MapSceneryTest : public RunFixture {
protected:
    // A floor at `origin` following a bare camera object at `camAt`; its first frame has run.
    ScrollBackground* MakeFloor(Vector2 origin, Vector2 camAt, float effect = 0.0f) {
        cam = GameObject::Create("Cam");
        cam->transform().SetPosition(camAt);
        GameObject* go = GameObject::Create("Floor");
        go->transform().SetPosition(origin);
        auto* floor = go->AddComponent<ScrollBackground>();
        floor->cam = cam;
        floor->backgroundEffect = effect;
        floor->lengthX = 5.0f;  // overwritten on the first frame
        return floor;
    }
    // Runs exactly one physics step (a frame of 0.02 s).
    void OneStep() { Step(1, Time::fixedDeltaTime); }

    GameObject* cam = nullptr;
};

Prefab Marked(const char* name) {
    return Prefab{name, [](GameObject& o) { o.tag = "Spawner"; }};
}

}  // namespace

TEST_F(MapSceneryTest, FloorJumpsOneTileWhenTheCameraIsMoreThanATileAway) {
    ScrollBackground* floor = MakeFloor({0, 0}, {0, 0});
    OneStep();
    EXPECT_FLOAT_EQ(floor->lengthX, 18.0f);
    EXPECT_FLOAT_EQ(floor->lengthY, 32.0f);

    cam->transform().SetPosition({20.0f, 0.0f});
    OneStep();
    EXPECT_FLOAT_EQ(floor->startpos.x, 18.0f);
    EXPECT_FLOAT_EQ(floor->startpos.y, 0.0f);
    OneStep();  // 20 is within one tile of 18 now: no further jump
    EXPECT_FLOAT_EQ(floor->startpos.x, 18.0f);
    EXPECT_EQ(floor->transform().position(), Vector2(18.0f, 0.0f));

    // Exactly one tile away is not more than one tile: no jump. Just past it, a jump down.
    cam->transform().SetPosition({18.0f, -32.0f});
    OneStep();
    EXPECT_FLOAT_EQ(floor->startpos.y, 0.0f);
    cam->transform().SetPosition({18.0f, -32.5f});
    OneStep();
    EXPECT_FLOAT_EQ(floor->startpos.y, -32.0f);
}

TEST_F(MapSceneryTest, AFarCameraIsCaughtUpOneTilePerAxisPerStep) {
    ScrollBackground* floor = MakeFloor({0, 0}, {0, 0});
    OneStep();
    cam->transform().SetPosition({-60.0f, 100.0f});
    const float xs[] = {-18, -36, -54, -54};
    const float ys[] = {32, 64, 96, 96};
    for (int i = 0; i < 4; ++i) {
        OneStep();
        EXPECT_FLOAT_EQ(floor->startpos.x, xs[i]) << "step " << i;
        EXPECT_FLOAT_EQ(floor->startpos.y, ys[i]) << "step " << i;
    }
}

TEST_F(MapSceneryTest, ParallaxMovesTheFloorWithAShareOfTheCamera) {
    // Half-way parallax: the floor sits at origin + camera / 2 and jumps only when the other half exceeds a
    // tile, so a camera at 40 is 20 units of "floor distance" away: one jump.
    ScrollBackground* floor = MakeFloor({0, 0}, {0, 0}, 0.5f);
    OneStep();
    cam->transform().SetPosition({40.0f, 10.0f});
    OneStep();
    EXPECT_EQ(floor->transform().position(), Vector2(20.0f, 5.0f));  // placed before the jump
    EXPECT_FLOAT_EQ(floor->startpos.x, 18.0f);
    OneStep();
    EXPECT_EQ(floor->transform().position(), Vector2(38.0f, 5.0f));

    // Fully camera-fixed: the floor rides on the camera and never jumps.
    ScrollBackground* fixed = MakeFloor({0, 0}, {0, 0}, 1.0f);
    OneStep();
    cam->transform().SetPosition({500.0f, -500.0f});
    OneStep();
    EXPECT_EQ(fixed->startpos, Vector2(0.0f, 0.0f));
    EXPECT_EQ(fixed->transform().position(), Vector2(500.0f, -500.0f));
}

TEST_F(MapSceneryTest, FloorTemplateCoversTheViewFromAnywhereWithinOneTile) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* go = GameObject::Instantiate(ScrollBackground::MakeTemplate("Images/Backgrounds/Floor_2"));
    auto* sprite = go->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spritePath(), "Images/Backgrounds/Floor_2");
    EXPECT_EQ(sprite->drawMode, SpriteRenderer::DrawMode::Tiled);
    // One tile of slack each way plus half the 18 x 32 view.
    EXPECT_GE(sprite->size().x, 2 * (18.0f + 9.0f));
    EXPECT_GE(sprite->size().y, 2 * (32.0f + 16.0f));
    Step();
    EXPECT_EQ(go->GetComponent<ScrollBackground>()->cam.Get(), camera);  // found the main camera itself
}

TEST_F(MapSceneryTest, SpawnerMarkerGoesWhenThePlayerTouchesItAndOnlyThen) {
    GameObject* marker = GameObject::Create("SpawnerStart");
    marker->transform().SetPosition({5.0f, 0.0f});
    marker->AddComponent<CircleCollider2D>(1.0f)->SetIsTrigger(true);
    marker->AddComponent<SpawnerStartObject>();
    Ref<GameObject> ref(marker);

    MakeMonster({5.0f, 0.5f});  // a monster inside the marker changes nothing
    Run(0.2);
    ASSERT_TRUE(ref);

    GameObject* player = GameObject::Instantiate(PlayerController::MakeTemplate(), {0.0f, 0.0f});
    Run(0.2);
    ASSERT_TRUE(ref);
    player->transform().SetPosition({5.2f, 0.0f});
    Run(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(MapSceneryTest, ObstacleMovesToItsStartPositionOnItsFirstFrame) {
    GameObject* go = GameObject::Create("Rock");
    auto* rock = go->AddComponent<Obstacle>();
    rock->startPos = {3.5f, -7.0f};
    EXPECT_EQ(go->transform().position(), Vector2(0.0f, 0.0f));
    Step();
    EXPECT_EQ(go->transform().position(), Vector2(3.5f, -7.0f));
}

TEST_F(MapSceneryTest, MapGeneratorHandsOutAndPlacesItsTemplates) {
    GameObject* go = GameObject::Create("MapGenerator");
    auto* map = go->AddComponent<MapGenerator>();
    EXPECT_EQ(MapGenerator::instance.Get(), map);

    // Nothing set: empty templates and nothing placed.
    EXPECT_FALSE(map->GetRandomSpawner());
    EXPECT_FALSE(map->GetRandomSpawner(0));
    EXPECT_FALSE(map->GetRandomBossSpawner());
    EXPECT_EQ(map->GenerateMonsterZone(1, 2), nullptr);
    EXPECT_EQ(map->GenerateBossMonsterSpawner(1, 2), nullptr);

    map->monsters = {Marked("SpawnerA"), Marked("SpawnerB"), Marked("SpawnerC")};
    map->bossMonsters = {Marked("BossA"), Marked("BossB")};
    map->monsterZone = Marked("Zone");
    EXPECT_EQ(map->GetRandomSpawner(2).name, "SpawnerC");
    EXPECT_FALSE(map->GetRandomSpawner(3));
    EXPECT_FALSE(map->GetRandomSpawner(-1));
    std::set<std::string> seen, bosses;
    for (int i = 0; i < 200; ++i) {
        seen.insert(map->GetRandomSpawner().name);
        bosses.insert(map->GetRandomBossSpawner().name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"SpawnerA", "SpawnerB", "SpawnerC"}));
    EXPECT_EQ(bosses, (std::set<std::string>{"BossA", "BossB"}));

    GameObject* zone = map->GenerateMonsterZone(4.0f, -3.0f);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->name, "Zone");
    EXPECT_EQ(zone->transform().position(), Vector2(4.0f, -3.0f));
    GameObject* boss = map->GenerateBossMonsterSpawner(0.0f, 10.0f);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->name == "BossA" || boss->name == "BossB");
    EXPECT_EQ(boss->transform().position(), Vector2(0.0f, 10.0f));

    GameObject::Destroy(go);
    Step();
    EXPECT_FALSE(MapGenerator::instance);
}
