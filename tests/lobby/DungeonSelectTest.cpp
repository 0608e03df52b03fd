// Dungeon choice in the lobby: the opening rule, refusing a locked dungeon, what a choice copies and
// refreshes, the best-time texts, the too-low check, and the shipped dungeon data.

#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/DataProblem.h"
#include "platform/render/SpriteRenderer.h"
#include "run/DungeonList.h"
#include "run/bosses/BossMonster.h"
#include "run/bosses/BossTemplates.h"
#include "run/monsters/SpecialMonsterTemplates.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/core/Assets.h"
#include "shell/AlertManager.h"
#include "lobby/DungeonSelectManager.h"
#include "support/RunFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {
using Json = nlohmann::ordered_json;

// Starts each test with the first dungeon chosen and an alert manager ready. Progress exists only
// as far as a test saves records, and those records decide which dungeons open, which locks vanish
// and which text is shown.
class DungeonSelectTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Set before the dungeon list is asked for below, so that the list comes from the shipped
        // data.
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        alerts.Start();
        game_->mapset = DungeonList::Dungeon(0);
    }

    // Creates one picture and one lock for each index and appends them together, so index i means
    // the same step in both lists. The selector is the returned component, owned by its game
    // object.
    DungeonSelectManager* MakeSelector(int images = 5) {
        GameObject* go = GameObject::Create("DungeonSelect");
        auto* select = go->AddComponent<DungeonSelectManager>();
        for (int i = 0; i < images; ++i) {
            select->dungeonImages.emplace_back(GameObject::Create("Picture" + std::to_string(i)));
            select->ClosedImages.emplace_back(GameObject::Create("Lock" + std::to_string(i)));
        }
        return select;
    }

    // An empty reference counts as not active, so callers need no null check of their own.
    static bool Active(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    AlertManager alerts;
};

// A weapon whose attack alone makes the player's maximum attack power (no other piece adds to it).
std::shared_ptr<Equipment> Weapon(float attack) {
    auto w = std::make_shared<Equipment>();
    // Type 2 is the weapon slot, matching the equipments[2] it is put into below.
    w->armorType = 2;
    w->stats[0] = attack;
    return w;
}

}  // namespace

TEST_F(DungeonSelectTest, OpeningRuleNeedsTheRecordOfTheDungeonBeforeToReach600) {
    // The first dungeon has none before it and is open without any record.
    EXPECT_TRUE(DungeonSelectManager::CanOpen(0));
    EXPECT_FALSE(DungeonSelectManager::CanOpen(1));  // no record at all
    SaveKeys::SaveDungeonRecord(0, 599);             // the boss reached but not beaten
    EXPECT_FALSE(DungeonSelectManager::CanOpen(1));
    SaveKeys::SaveDungeonRecord(0, 600);
    EXPECT_TRUE(DungeonSelectManager::CanOpen(1));
    EXPECT_FALSE(DungeonSelectManager::CanOpen(2));  // only the one right before counts
    SaveKeys::SaveDungeonRecord(1, 600);
    EXPECT_TRUE(DungeonSelectManager::CanOpen(2));
}

TEST_F(DungeonSelectTest, ALockedDungeonIsRefusedWithTheAlertAndThePreviousChoiceStays) {
    DungeonSelectManager* select = MakeSelector();
    SaveKeys::SaveDungeonRecord(0, 599);
    // Gives the new selector a frame. That is far short of the second after which it refreshes
    // itself, so the empty text checked at the end can only mean that the refusal refreshed
    // nothing.
    Step();
    EXPECT_FALSE(select->ChangeDungeon(DungeonList::Dungeon(1)));
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "이전 던전을 클리어 해주세요");
    // The check comes before any copying; otherwise a refused choice would leave the run set up
    // for the locked dungeon.
    EXPECT_EQ(game_->mapset.stageId, 0);
    EXPECT_EQ(game_->mapset.maxScore, DungeonList::Dungeon(0).maxScore);
    EXPECT_EQ(select->mainString, "");  // nothing refreshed either
}

TEST_F(DungeonSelectTest, ChoosingCopiesTheMapSetSwapsThePictureRefreshesTextsAndClosesPanels) {
    DungeonSelectManager* select = MakeSelector();
    SaveKeys::SaveDungeonRecord(0, 600);
    SaveKeys::SaveDungeonRecord(1, 250);
    UIPanelInfo shop, inventory;
    shop.OnToggle();
    inventory.OnToggle();
    // An opened panel registers itself with the controller. That list is how the choice finds the
    // panels to close.
    ASSERT_EQ(game_->panels.size(), 2u);

    // A copy, so the two fields altered below don't reach the shared list. Both hold values that
    // must not turn up in the chosen map set.
    Mapset entry = DungeonList::Dungeon(1);
    entry.images = "Images/UI/Card";
    entry.isRightDPS = false;  // recomputed by the choice, never copied
    ASSERT_TRUE(select->ChangeDungeon(entry));

    const Mapset& chosen = game_->mapset;
    EXPECT_EQ(chosen.stageId, 1);
    EXPECT_EQ(chosen.stageText, "모래 사막");
    EXPECT_EQ(chosen.maxScore, entry.maxScore);
    EXPECT_EQ(chosen.maxMoney, entry.maxMoney);
    EXPECT_EQ(chosen.monsters.size(), 5u);
    EXPECT_EQ(chosen.monsters[0].name, "Monster.1.0");
    // The picture path is left out of the copy, though the neighbouring fields are taken over.
    EXPECT_NE(chosen.images, "Images/UI/Card");
    EXPECT_TRUE(chosen.isRightDPS);  // a new player is far below 2 x maxScore

    EXPECT_FALSE(Active(select->dungeonImages[0]));
    EXPECT_TRUE(Active(select->dungeonImages[1]));
    EXPECT_EQ(select->mainString, "모래 사막");
    // The text belongs to the newly chosen dungeon: its record of 250 seconds is 4 minutes (240)
    // and 10 seconds.
    EXPECT_EQ(select->surviveString, "최고 기록 : 4분10초");
    EXPECT_TRUE(game_->panels.empty());
    EXPECT_FALSE(shop.toggle);
    EXPECT_FALSE(inventory.toggle);

    // The variant without closing leaves open panels alone.
    shop.OnToggle();
    // Dungeon 0 is always open, so this call can't be refused and the only difference under test
    // is the closing of panels.
    ASSERT_TRUE(select->ChangeDungeonNonAbb(DungeonList::Dungeon(0)));
    EXPECT_TRUE(shop.toggle);
    EXPECT_EQ(game_->mapset.stageId, 0);
}

TEST_F(DungeonSelectTest, BestTimeTexts) {
    struct Case {
        int record;
        const char* text;
    } cases[] = {
        {0, "최고 기록 : 0분0초"},
        {59, "최고 기록 : 0분59초"},
        {250, "최고 기록 : 4분10초"},
        {599, "최고 기록 : 9분59초"},
        {600, "클리어"},
    };
    // Minutes and seconds come from dividing by 60 without padding, so 599 gives 9 and 59. From
    // 600, the value that also opens the next dungeon, the time gives way to the cleared text.
    for (const Case& c : cases) EXPECT_EQ(DungeonSelectManager::RecordText(c.record), c.text) << c.record;

    DungeonSelectManager* select = MakeSelector();
    SaveKeys::SaveDungeonRecord(3, 600);
    // Reads the saved record of the dungeon it is given; the dungeon currently chosen is still 0.
    select->RefreshTime(3);
    EXPECT_EQ(select->surviveString, "클리어");
}

TEST_F(DungeonSelectTest, OneSecondAfterTheLobbyStartsClearedDungeonsLoseTheirLockAndTheChoiceIsRefreshed) {
    SaveKeys::SaveDungeonRecord(0, 600);
    SaveKeys::SaveDungeonRecord(1, 600);
    SaveKeys::SaveDungeonRecord(2, 130);
    DungeonSelectManager* select = MakeSelector();
    // Just short of the one-second delay, so nothing may have changed yet. The next step takes the
    // total to 1.1 seconds.
    StepSeconds(0.9);
    EXPECT_TRUE(Active(select->ClosedImages[0]));
    EXPECT_EQ(select->mainString, "");
    StepSeconds(0.2);
    // Lock i disappears when dungeon i itself is cleared, so it stands for dungeon i + 1. That is
    // the same condition under which CanOpen(i + 1) is true.
    EXPECT_FALSE(Active(select->ClosedImages[0]));
    EXPECT_FALSE(Active(select->ClosedImages[1]));
    EXPECT_TRUE(Active(select->ClosedImages[2]));  // 130 s is not a clear: dungeon 3 stays locked
    EXPECT_TRUE(Active(select->ClosedImages[3]));
    // The refresh uses the dungeon already chosen, here number 0 from SetUp, and not the furthest
    // one open.
    EXPECT_EQ(select->mainString, "초록 숲");
    EXPECT_EQ(select->surviveString, "클리어");
    EXPECT_TRUE(Active(select->dungeonImages[0]));
}

TEST_F(DungeonSelectTest, TooLowCheckComparesTwiceMaxScoreWithMaximumAttackPower) {
    EquipmentInventory inventory;
    // The inventory must be started before the check, which rebuilds the player's statistics from
    // the pieces equipped in it.
    inventory.Start();
    Mapset m = DungeonList::Dungeon(0);
    m.maxScore = 1000;
    inventory.equipments[2] = Weapon(1999);
    m.CheckRightDungeon();
    EXPECT_EQ(DataManager::playerData.maxAttackPower, 1999);
    // True means the player is too weak, the opposite of what the name suggests. Twice 1000 is
    // 2000: an attack of 1999 falls below it, while exactly 2000 is enough.
    EXPECT_TRUE(m.IsRightDungeon());
    inventory.equipments[2] = Weapon(2000);
    m.CheckRightDungeon();  // rebuilds the statistics itself
    EXPECT_FALSE(m.IsRightDungeon());
}

TEST_F(DungeonSelectTest, MapSetButtonChoosesThroughTheSelector) {
    // The result is not kept: SelectMapset finds the selector by itself, so one only has to exist.
    MakeSelector();
    // The button goes through the same opening rule, so without this record the choice would be
    // refused.
    SaveKeys::SaveDungeonRecord(0, 600);
    DungeonList::Dungeon(1).SelectMapset();
    EXPECT_EQ(game_->mapset.stageId, 1);
}

// What the lobby lists is what data/dungeons.json holds, in its order, each harder than the one before.
TEST_F(DungeonSelectTest, TheDungeonsAreTheFilesEachHarderThanTheOneBefore) {
    // Parsed here a second time, apart from DungeonList, so that the comparison doesn't depend on
    // the loader under test.
    const Json file = Json::parse(*Assets::ReadText(DungeonList::kFileName));
    const auto& all = DungeonList::Dungeons();
    ASSERT_EQ(all.size(), file["dungeons"].size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Mapset& m = all[i];
        const Json& f = file["dungeons"][i];
        // The number is the position in the file, and the records and the opening rule are kept by
        // that number. Reordering the file would attach saved records to other dungeons.
        EXPECT_EQ(m.stageId, static_cast<int>(i));
        EXPECT_EQ(m.stageText, f["stageText"].get<std::string>());
        EXPECT_EQ(m.boss, f["boss"].get<std::string>());
        EXPECT_EQ(m.look, f["look"].get<int>());
        EXPECT_EQ(m.background, f["background"].get<std::string>());
        EXPECT_LT(m.minScore, m.maxScore);
        EXPECT_LT(m.minDam, m.maxDam);
        ASSERT_EQ(m.monsters.size(), f["monsters"].size());
        for (size_t k = 0; k < m.monsters.size(); ++k) EXPECT_EQ(m.monsters[k].name, f["monsters"][k].get<std::string>());
        // The first dungeon has no earlier one to compare with; without this, i - 1 would wrap
        // round to a huge index.
        if (i == 0) continue;
        const Mapset& before = all[i - 1];
        EXPECT_GT(m.minScore, before.minScore);
        EXPECT_GT(m.maxScore, before.maxScore);
        EXPECT_GT(m.maxDam, before.maxDam);
        EXPECT_GT(m.maxMoney, before.maxMoney);
    }
}

// A dungeon's boss and look are its data's, whatever its number: a sixth dungeon may fight the magician in
// the desert's look, and the first the stone boss in the lava's.
TEST_F(DungeonSelectTest, ADungeonsBossAndLookAreItsDatasNotItsNumber) {
    std::vector<DataProblem> problems;
    const auto parsed = DungeonList::FromJson(R"({"dungeons": [
        {"stageText": "가", "boss": "Stone", "look": 3},
        {"stageText": "나", "boss": "Dragon", "look": 9},
        {"stageText": "다"}, {"stageText": "라", "boss": "Demon", "look": 0}, {"stageText": "마", "boss": "Demon", "look": 0},
        {"stageText": "바", "boss": "Magician", "look": 1}
    ]})", &problems);
    ASSERT_EQ(parsed.size(), 6u);
    struct Case {
        size_t dungeon;
        const char* boss;
        int look;
    };
    // Dungeon 1 names an unknown boss and a look without pictures, and dungeon 2 names neither.
    // Both get Demon and look 0, so the fallback doesn't depend on the number either.
    for (const Case& c : {Case{0, "Stone", 3}, Case{1, "Demon", 0}, Case{2, "Demon", 0}, Case{5, "Magician", 1}}) {
        EXPECT_EQ(parsed[c.dungeon].boss, c.boss) << c.dungeon;
        EXPECT_EQ(parsed[c.dungeon].look, c.look) << c.dungeon;
    }
    int said = 0;  // the unknown boss, the look without pictures and dungeon 2's two missing fields
    // Adds 0 or 1 per message, so one that mentions both words counts once. Complaints about other
    // missing fields are passed over, which leaves two for dungeon 1 and two for dungeon 2.
    for (const DataProblem& p : problems) said += p.message.find("boss") != std::string::npos || p.message.find("look") != std::string::npos;
    EXPECT_EQ(said, 4);

    Mapset sixth = parsed[5];
    // The monsters are set by hand to those of dungeon 0, so what is spawned below depends on the
    // boss and the look rather than on a sixth set of monsters.
    sixth.monsters = MonsterTemplates::MonstersOf(0);
    GameObject* boss = GameObject::Instantiate(BossTemplates::Boss(sixth), {0, 0});
    auto* b = boss->GetComponent<BossMonster>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bossName, "MagicianBoss");
    // The boss's name picks its own picture, while its shots follow the look: look 1 gives
    // BossShot_1. The spitter below follows the look in the same way.
    EXPECT_EQ(b->arrowImage, "Images/Projectiles/BossShot_1");
    EXPECT_EQ(boss->GetComponent<SpriteRenderer>()->spritePath(), "Images/Bosses/Magician");
    GameObject* spitter = GameObject::Instantiate(SpecialMonsterTemplates::Spitter(sixth), {9, 9});
    EXPECT_EQ(spitter->GetComponent<SpriteRenderer>()->spritePath(), "Images/Monsters/Spitter_1");
    // The wall takes the look directly. Dungeon 0 has look 3, so the picture is Wall_3 and not
    // Wall_0.
    GameObject* wall = GameObject::Instantiate(BossTemplates::RectWall(parsed[0].look), {0, 0});
    // An assertion that stops the test, because the next line reads the first child.
    ASSERT_FALSE(wall->transform().children().empty());
    EXPECT_EQ(wall->transform().children()[0]->gameObject()->GetComponent<SpriteRenderer>()->spritePath(), "Images/Arena/Wall_3");
}

TEST_F(DungeonSelectTest, DamagedDungeonDataFallsBackFieldByField) {
    // Covers a value of the wrong type, an unknown monster, a stageId that disagrees with the
    // position and an entry that is no object. The last entry is valid but comes after the bad
    // one, so it is dropped too; skipping only the bad one would have moved it to another number.
    const auto parsed = DungeonList::FromJson(R"({"dungeons": [
        {"stageId": 0, "stageText": "시험", "maxScore": "lots", "monsters": ["Monster.0.0", "Nobody"]},
        {"stageId": 7, "minScore": 5},
        42,
        {"stageText": "사라진 던전"}
    ]})");
    ASSERT_EQ(parsed.size(), 2u);  // numbering is by position: the bad entry ends the list
    EXPECT_EQ(parsed[0].stageText, "시험");
    EXPECT_EQ(parsed[0].maxScore, 600);  // the first dungeon's own value stands in
    // The shipped first dungeon's kinds stand in for the list (as many as it names).
    const auto shipped = nlohmann::json::parse(Assets::ReadText("dungeons.json").value_or("{}"));
    ASSERT_EQ(parsed[0].monsters.size(), shipped["dungeons"][0]["monsters"].size());
    EXPECT_EQ(parsed[0].monsters[1].name, "Monster.0.1");  // the unknown name took the dungeon's kind 1
    // The 7 in the data is ignored, since the second entry is dungeon 1 by position.
    EXPECT_EQ(parsed[1].stageId, 1);
    EXPECT_EQ(parsed[1].minScore, 5);
    // This entry names no monsters and gets those of its own number, not those of the first
    // dungeon.
    EXPECT_EQ(parsed[1].monsters[4].name, "Monster.1.4");

    // Text that can't be parsed gives an empty list instead of an exception, and so does valid
    // JSON without a dungeons list. The problem list may be left out.
    EXPECT_TRUE(DungeonList::FromJson("not json").empty());
    EXPECT_TRUE(DungeonList::FromJson(R"({"items": []})").empty());
}
