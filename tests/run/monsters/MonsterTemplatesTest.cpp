// The monster kinds from data/monsters.json and the pool behind them.

#include "run/monsters/MonsterFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/Mapset.h"
#include "equipment/DataProblem.h"
#include "platform/core/Assets.h"
#include "platform/render/SpriteFactory.h"

#include <nlohmann/json.hpp>

#include <set>

// Follows monster kinds from JSON text to live objects: parsing and repairing the data, building a
// prefab from a kind, registering it with the pool under a tag, prewarming and spawning. Some
// tests stop at the parsed data, others go on to spawn real monsters on the fixture's headless
// screen. The pool is static state shared by the tests, so they rely on the fixture clearing it
// around each one: the created and free counts below start from zero. Spawning a kind that was
// neither registered nor prewarmed builds an unpooled object.
class MonsterTemplatesTest : public MonsterFixture {};

TEST_F(MonsterTemplatesTest, TheShippedKindsAreTheFilesEachNamedAndDrawn) {
    // Parsed here a second time without the loader, so a dungeon or kind that the loader dropped
    // or filled in shows up as a difference in size.
    const auto file = nlohmann::json::parse(*Assets::ReadText(MonsterTemplates::kFileName));
    const auto& dungeons = MonsterTemplates::Dungeons();
    // Has to stop the test on a mismatch, because the loop indexes the file's list by the loader's
    // positions.
    ASSERT_EQ(dungeons.size(), file["dungeons"].size());
    std::set<std::pair<std::string, uint32_t>> looks;
    size_t kinds = 0;
    for (size_t i = 0; i < dungeons.size(); ++i) {
        EXPECT_EQ(dungeons[i].stageId, file["dungeons"][i]["stageId"].get<int>());
        EXPECT_FALSE(dungeons[i].name.empty());
        ASSERT_EQ(dungeons[i].monsters.size(), file["dungeons"][i]["monsters"].size());
        EXPECT_GE(dungeons[i].monsters.size(), static_cast<size_t>(MonsterTemplates::kKindsPerDungeon));
        for (const auto& k : dungeons[i].monsters) {
            // The default name survives only where the data gave none.
            EXPECT_NE(k.name, MonsterKindDef{}.name) << "a kind without its own name";
            EXPECT_GT(k.size, 0.0f);
            EXPECT_GT(k.radius, 0.0f);
            EXPECT_GT(k.speed, 0.0f);
            EXPECT_TRUE(SpriteFactory::Knows(k.sprite)) << k.sprite;
            // Sprite path and packed tint together are a kind's look. Two kinds sharing both
            // collapse into one entry of the set, which leaves it smaller than the count of kinds.
            looks.insert({k.sprite, k.tint.ToRGBA8()});
            ++kinds;
        }
    }
    EXPECT_EQ(looks.size(), kinds);  // every kind looks like itself: its own drawing, or another's tinted
}

TEST_F(MonsterTemplatesTest, BrokenDataFallsBackToPlayableDefaults) {
    struct Case {
        const char* what;
        const char* json;
        size_t dungeons;
    };
    // Keep the order: the checks after the loop pick the short dungeon and the bad value by their
    // indexes, 2 and 3. In the last case the ids 0, 0, 1 leave two dungeons.
    const Case cases[] = {
        {"not JSON", "{ nope", 1},
        {"no dungeon list", R"({"prewarm": 3})", 1},
        {"a short dungeon", R"({"dungeons": [{"stageId": 2, "monsters": [{"name": "박쥐"}]}]})", 1},
        {"a bad value", R"({"dungeons": [{"monsters": [{"name": "박쥐", "radius": "big"}, {}, {}, {}, {}]}]})", 1},
        {"a repeated stageId", R"({"dungeons": [{"stageId": 0}, {"stageId": 0}, {"stageId": 1}]})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = MonsterTemplates::FromJson(c.json);
        ASSERT_EQ(d.size(), c.dungeons);
        for (const auto& dungeon : d) EXPECT_EQ(dungeon.monsters.size(), 5u);
    }
    // Repair fills gaps and keeps what was given: the short dungeon still has its stageId 2 and
    // its one named kind in front, with four kinds added behind it to make five.
    const auto shortOne = MonsterTemplates::FromJson(cases[2].json);
    EXPECT_EQ(shortOne[0].stageId, 2);
    EXPECT_EQ(shortOne[0].monsters[0].name, "박쥐");
    const auto badValue = MonsterTemplates::FromJson(cases[3].json);
    // Text where a number belongs costs the kind that value, and the default radius takes its
    // place.
    EXPECT_EQ(badValue[0].monsters[0].radius, MonsterKindDef{}.radius);
}

// A recoloured kind is data alone: another kind's drawing under a tint. A tint that is no colour is a
// problem of the data and leaves the drawing as it is.
TEST_F(MonsterTemplatesTest, AKindMayTintAnotherKindsDrawing) {
    std::vector<DataProblem> problems;
    const auto d = MonsterTemplates::FromJson(R"({"dungeons": [{"monsters": [
        {"name": "붉은 슬라임", "sprite": "Images/Monsters/Monster_0_0", "tint": "#ff8040"},
        {"name": "반투명 슬라임", "sprite": "Images/Monsters/Monster_0_0", "tint": "#ffffff80"},
        {"name": "얼룩 슬라임", "sprite": "Images/Monsters/Monster_0_0", "tint": "빨강"}, {}, {}]}]})",
                                              &problems);
    ASSERT_EQ(d.size(), 1u);
    // The digits are read in pairs: ff, 80, 40 give 255, 128, 64. A fourth pair is the alpha, so
    // the next tint's trailing 80 becomes 128.
    EXPECT_EQ(d[0].monsters[0].tint, Color::Rgb8(255, 128, 64));
    EXPECT_EQ(d[0].monsters[1].tint, Color::Rgb8(255, 255, 255, 128));
    EXPECT_EQ(d[0].monsters[2].tint, Color::white());
    std::vector<std::string> tints;  // the two empty kinds have problems of their own
    for (const DataProblem& p : problems)
        if (p.message.find("tint") != std::string::npos) tints.push_back(p.entry + ": " + p.message);
    ASSERT_EQ(tints.size(), 1u);
    // A problem has to lead the data's author to the spot: its entry carries the index of the
    // kind, its message the field and the refused text.
    EXPECT_NE(tints[0].find("monsters[2]"), std::string::npos) << tints[0];
    EXPECT_NE(tints[0].find("\"tint\" \"빨강\""), std::string::npos) << tints[0];
    // Goes on to a spawned monster, since a tint that is parsed correctly could still get lost
    // between the kind and its renderer.
    Monster* m = MonsterTemplates::Spawn(MonsterTemplates::MakeTemplate(d[0].monsters[0], "Tinted"), {0, 0});
    ASSERT_TRUE(m && m->render);
    EXPECT_EQ(m->render->spritePath(), "Images/Monsters/Monster_0_0");
    EXPECT_EQ(m->render->color, Color::Rgb8(255, 128, 64));
}

TEST_F(MonsterTemplatesTest, AKindBuildsATaggedBodyOnTheMonsterLayer) {
    const auto kinds = MonsterTemplates::MonstersOf(1);
    ASSERT_EQ(kinds.size(), 5u);
    EXPECT_EQ(kinds[4].name, "Monster.1.4");
    // This list is indexed by position while MonstersOf takes a stageId; the two meet here only as
    // long as the dungeon with stageId 1 comes second in the data.
    const MonsterKindDef& def = MonsterTemplates::Dungeons()[1].monsters[4];
    Monster* m = MonsterTemplates::Spawn(kinds[4], {2, 3});
    ASSERT_TRUE(m);
    GameObject* o = m->gameObject();
    EXPECT_EQ(o->tag, "Monster");
    EXPECT_EQ(o->layer, LayerMask::NameToLayer("Monster"));
    EXPECT_EQ(m->displayName, def.name);
    ASSERT_TRUE(m->rb);
    EXPECT_EQ(m->rb->bodyType(), RigidbodyType2D::Dynamic);
    auto* circle = o->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->radius(), def.radius);
    ASSERT_TRUE(m->render);
    EXPECT_EQ(m->render->spritePath(), def.sprite);
    EXPECT_FALSE(m->returnToPool);  // not registered: built, and destroyed when removed
}

TEST_F(MonsterTemplatesTest, PrewarmBuildsInstancesThatSpawnsThenReuse) {
    MonsterTemplates::Prewarm(MonsterTemplates::MonstersOf(0), 4);
    const std::string tag = MonsterTemplates::PoolTag(0, 2);
    EXPECT_EQ(ObjectPool::FreeCount(tag), 4);
    EXPECT_EQ(ObjectPool::CreatedCount(tag), 4);
    const auto kinds = MonsterTemplates::MonstersOf(0);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(MonsterTemplates::Spawn(kinds[2], {static_cast<float>(i), 5}));
    EXPECT_EQ(ObjectPool::CreatedCount(tag), 4);
    EXPECT_EQ(ObjectPool::FreeCount(tag), 0);
    // The four prewarmed instances are all out by now, so a fifth spawn cannot fail or wait: the
    // pool grows by one.
    MonsterTemplates::Spawn(kinds[2], {9, 9});
    EXPECT_EQ(ObjectPool::CreatedCount(tag), 5);
}

// A dungeon may name the kinds of other dungeons (a sixth dungeon of the first dungeons' monsters): what it
// names is built ahead, not the kinds of its own number, which monsters.json need not have.
TEST_F(MonsterTemplatesTest, PrewarmBuildsTheKindsTheDungeonNamesWhereverTheyComeFrom) {
    const auto first = MonsterTemplates::MonstersOf(0);
    const auto second = MonsterTemplates::MonstersOf(1);
    Mapset sixth;
    sixth.stageId = 5;
    // Mixes two dungeons, one kind named twice and one prefab that is no kind of the data, to
    // cover each way a list can differ from a dungeon's own.
    sixth.monsters = {second[0], first[3], first[3], second[4], Prefab{"NotPooled", [](GameObject&) {}}};
    MonsterTemplates::Prewarm(sixth.monsters, 3);
    for (const std::string& tag : {"Monster.1.0", "Monster.0.3", "Monster.1.4"}) {
        EXPECT_EQ(ObjectPool::FreeCount(tag), 3) << tag;
        EXPECT_EQ(ObjectPool::CreatedCount(tag), 3) << tag << ": a kind named twice is built once";
    }
    // A kind of a dungeon that is drawn on, but not itself in the list, gets no instances; a
    // foreign prefab is passed over without being registered.
    EXPECT_EQ(ObjectPool::CreatedCount("Monster.0.0"), 0);
    EXPECT_FALSE(ObjectPool::HasTemplate("NotPooled"));
}

TEST_F(MonsterTemplatesTest, AnEmptyTemplateSpawnsNothing) {
    // Both failures give null: a prefab with nothing to build from, and one whose builder adds no
    // Monster to the object. Callers have to check the result.
    EXPECT_EQ(MonsterTemplates::Spawn(Prefab{}, {0, 0}), nullptr);
    EXPECT_EQ(MonsterTemplates::Spawn(Prefab{"NoMonster", [](GameObject&) {}}, {0, 0}), nullptr);
}
