// The bosses by name: every boss that registered itself has its tuning, its drawing and its class, a name
// no boss registered takes the demon, and the shipped bosses keep their values when the file is missing or
// says nothing of them.

#include "art/BossPictures.h"
#include "run/bosses/BossKinds.h"
#include "run/bosses/BossMonster.h"
#include "run/bosses/BossTemplates.h"
#include "run/bosses/BossTuning.h"
#include "run/bosses/EnemyFireFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/Mapset.h"

#include <string>

class BossKindsTest : public EnemyFireFixture {
protected:
    // The boss `name` built for dungeon 0 (its monsters and look).
    GameObject* Build(const std::string& name) {
        UseDungeon(0);
        stage->mapset.boss = name;
        return GameObject::Instantiate(BossTemplates::Boss(stage->mapset), {0, 6});
    }
};

TEST_F(BossKindsTest, EveryRegisteredBossHasItsTuningItsDrawingAndItsClass) {
    ASSERT_FALSE(BossKinds::All().empty());
    const BossTuning defaults;
    for (const auto& [name, kind] : BossKinds::All()) {
        ASSERT_NE(defaults.Find(name), nullptr) << name;
        EXPECT_EQ(defaults.Find(name)->name, name);
        EXPECT_NE(BossPictures::Find(name), nullptr) << name << " has no drawing";
        EXPECT_TRUE(BossTemplates::Knows(name));

        GameObject* go = Build(name);
        auto* boss = go->GetComponent<BossMonster>();
        ASSERT_NE(boss, nullptr) << name;
        EXPECT_EQ(boss->bossName, kind.className);
        EXPECT_EQ(boss->displayName, BossTuning::Get().Find(name)->displayName);
        EXPECT_EQ(go->GetComponent<SpriteRenderer>()->spritePath(), "Images/Bosses/" + name);
        GameObject::Destroy(go);
        Step();
    }
    // Every drawing belongs to a boss, so none is drawn for nothing.
    for (const auto& [name, paint] : BossPictures::All()) EXPECT_NE(BossKinds::Find(name), nullptr) << name;
}

TEST_F(BossKindsTest, ANameNoBossRegisteredTakesTheDemon) {
    EXPECT_FALSE(BossTemplates::Knows("Dragon"));
    EXPECT_EQ(BossTemplates::BossClassName("Dragon"), "DemonBoss");
    GameObject* go = Build("Dragon");
    EXPECT_EQ(go->GetComponent<BossMonster>()->bossName, "DemonBoss");
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->spritePath(), "Images/Bosses/Demon");
}

TEST_F(BossKindsTest, TheShippedBossesKeepTheirValuesWhereTheFileSaysNothing) {
    struct Case {
        const char* name;
        const char* displayName;
        float plusSpeed;
    };
    const Case shipped[] = {{"Demon", "가시숲 악마", 0.0f}, {"Magician", "사막의 환술사", 0.5f}, {"Missile", "빙결 포격기", 1.0f},
                            {"Stone", "용암 거석", 1.5f}, {"Thunder", "심연의 뇌운", 2.0f}};
    // One boss tuned, a section of a boss nobody registered, the rest left to their classes.
    const BossTuning t = BossTuning::FromJson(R"({"Stone": {"plusSpeed": 3.5, "size": 2.5}, "Dragon": {"plusSpeed": 9}})");
    for (const Case& c : shipped) {
        const BossTuning::Boss* b = t.Find(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->displayName, c.displayName);
        EXPECT_FLOAT_EQ(b->plusSpeed, std::string(c.name) == "Stone" ? 3.5f : c.plusSpeed) << c.name;
        EXPECT_FLOAT_EQ(b->size, std::string(c.name) == "Stone" ? 2.5f : 3.0f) << c.name;
        EXPECT_FLOAT_EQ(b->patternCool, 2.0f);
    }
    EXPECT_EQ(t.Find("Dragon"), nullptr);
    EXPECT_EQ(t.bosses.size(), BossKinds::All().size());
}
