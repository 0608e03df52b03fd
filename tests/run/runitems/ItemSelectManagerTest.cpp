// The run items of a run, headless: the level-up choice and its pause, the offered-item draw (its rank
// thresholds and the starting rule for the electric and fire-ball runes), the item strip's counts, special
// skill codes and the starting-rune walk, trades, real items for the end list, experience stones and the
// run's hooks.

#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/Material_Item.h"
#include "equipment/MaterialInventory.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/core/Time.h"
#include "run/player/ExpStone.h"
#include "run/player/ItemObject.h"
#include "run/runitems/RunItemsFixture.h"

#include <set>

class ItemSelectManagerTest : public RunItemsFixture {
protected:
    void SetUp() override {
        RunItemsFixture::SetUp();
        MakeManagers();
        Step();  // first frame: bare cards
    }
    // How many of the side cards' offers over `draws` level-ups were ability rune 8, 9, or anything else.
    struct Offers {
        int eight = 0, nine = 0, other = 0;
    };
    Offers DrawSideCards(int draws) {
        Offers o;
        for (int i = 0; i < draws; ++i) {
            manager->ShowPanel();
            for (int c : {0, 2}) {
                const Item& it = *Card(c).item;
                if (!it.isStatus && it.id == 8) ++o.eight;
                else if (!it.isStatus && it.id == 9) ++o.nine;
                else ++o.other;
            }
            manager->SelectItem(3, false);  // closes without granting: the hidden card holds nothing
        }
        return o;
    }
};

// [SECTION] The choice -----------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, LevelUpPausesUntilACardIsTakenAndShowsTheLevelItReaches) {
    StageController* stage = MakeStage();
    PlayerController* player = MakePlayer();
    player->attacking = false;
    Step();
    player->level = 3;
    player->GetExp(player->maxExp);  // the level-up opens the choice through the run's hook

    EXPECT_EQ(manager->levelString, "LEVEL 4");  // the HUD's Lv.4
    EXPECT_FLOAT_EQ(player->level, 4.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(stage->isPause);
    EXPECT_TRUE(manager->uiInfo.toggle);
    const double frozen = Time::time();
    Step(30);
    EXPECT_DOUBLE_EQ(Time::time(), frozen);

    const float xs[] = {-350, 0, 350};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Card(i).transform().localPosition().x, xs[i]);
        EXPECT_TRUE(Card(i).gameObject()->activeSelf());
    }
    EXPECT_FALSE(Card(3).gameObject()->activeSelf());
    ASSERT_TRUE(Card(0).item && Card(2).item);
    EXPECT_FALSE(Card(1).item) << "the middle card is drawn only when it is taken";

    const std::shared_ptr<Item> taken = Card(2).item;
    manager->SelectItem(2, false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(stage->isPause);
    EXPECT_FALSE(manager->uiInfo.toggle);
    EXPECT_TRUE(runes->IsHaveItem(*taken));
    ASSERT_EQ(Icons(), 1);
    EXPECT_EQ(Icon(0).item, taken);
}

TEST_F(ItemSelectManagerTest, TheMiddleCardIsABlindPickFromTheWholeList) {
    std::set<std::pair<bool, int>> seen;
    for (int i = 0; i < 200; ++i) {
        manager->ShowPanel();
        manager->SelectItemRandom();
        ASSERT_TRUE(Card(1).item);
        seen.insert({Card(1).item->isStatus, Card(1).item->id});
    }
    // Every rank, Unique ones included, comes up without the rank chances.
    std::set<int> ranks;
    for (const auto& [isStatus, id] : seen) ranks.insert(manager->GetItem(id, isStatus)->itemRank);
    EXPECT_EQ(ranks, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(seen.size(), 30u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// [SECTION] Draws ------------------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, RankClassesSwitchExactlyAtTheThresholds) {
    struct Case {
        float r;
        ItemRank rank;
    };
    const Case cases[] = {{0.0f, ItemRank::Common},   {0.4999f, ItemRank::Common}, {0.5f, ItemRank::Rare},
                          {0.8999f, ItemRank::Rare},  {0.9f, ItemRank::Epic},      {0.96f, ItemRank::Epic},
                          {0.9601f, ItemRank::Unique}, {1.0f, ItemRank::Unique}};
    for (const Case& c : cases) {
        EXPECT_EQ(ItemSelectManager::RankForDraw(c.r), c.rank) << c.r;
        for (int i = 0; i < 20; ++i) {
            const auto item = manager->GetRandomItemFor(c.r);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->itemRank, static_cast<int>(c.rank)) << c.r;
        }
    }
}

TEST_F(ItemSelectManagerTest, FromLevelFiveWithoutElectricOrFireBallBothSideCardsOfferOne) {
    PlayerController* player = MakePlayer();
    player->attacking = false;
    player->level = 5;
    EXPECT_EQ(manager->GetRandomItemFor(0.4999f), Ability(8));
    EXPECT_EQ(manager->GetRandomItemFor(0.5f), Ability(9));
    const Offers o = DrawSideCards(100);
    EXPECT_EQ(o.other, 0);
    EXPECT_GT(o.eight, 60);  // 50 : 50 over 200 offers
    EXPECT_GT(o.nine, 60);

    // Once either is held, the ranks apply again.
    runes->GetAbilityRune(9);
    EXPECT_EQ(manager->GetRandomItemFor(0.1f)->itemRank, 0);
    EXPECT_GT(DrawSideCards(50).other, 80);
}

TEST_F(ItemSelectManagerTest, BelowLevelFiveTheRanksApplyEvenWithoutTheStarterRunes) {
    PlayerController* player = MakePlayer();
    player->attacking = false;
    player->level = 4;
    EXPECT_EQ(manager->GetRandomItemFor(0.1f)->itemRank, 0);
    EXPECT_GT(DrawSideCards(50).other, 80);
}

// [SECTION] The strip ---------------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, StripCountsCopiesAndAppendsNewRunes) {
    manager->SelectItem(Stat(0));
    manager->SelectItem(Stat(5));
    manager->SelectItem(Stat(0));
    ASSERT_EQ(Icons(), 2);
    EXPECT_EQ(Icon(0).item, Stat(0));
    EXPECT_EQ(Stat(0)->num, 2);
    EXPECT_EQ(runes->IsHaveStatus(0), 2);
    EXPECT_EQ(Icon(1).item, Stat(5));

    // The same id as an ability rune is a rune of its own, with an icon of its own at the end...
    manager->SelectItem(Ability(5));
    ASSERT_EQ(Icons(), 3);
    EXPECT_EQ(Icon(2).item, Ability(5));
    EXPECT_EQ(Ability(5)->num, 1);
    // ...but flying icons for id 5 go to the first icon with that id, the stat rune's.
    Icon(1).transform().SetPosition({3, 4});
    Icon(2).transform().SetPosition({7, 8});
    EXPECT_EQ(manager->GetItemImagePos(5), Vector2(3, 4));
    EXPECT_EQ(manager->GetItemImagePos(12), Vector2(0, 0));

    // A rune regained after its icon went starts again at one copy.
    manager->UpdateImage(true, 0, 0);
    Step();
    ASSERT_EQ(Icons(), 2);
    manager->SelectItem(Stat(0));
    EXPECT_EQ(Stat(0)->num, 1);
    EXPECT_EQ(Icon(2).item, Stat(0));
}

TEST_F(ItemSelectManagerTest, UpdateImageSetsACountAndDropsTheIconAtZero) {
    manager->SelectItem(Ability(17));
    manager->SelectItem(Stat(17 % 12));
    manager->UpdateImage(false, 17, 3);
    EXPECT_EQ(Ability(17)->num, 3);
    manager->UpdateImage(false, 17, 0);
    ASSERT_EQ(Icons(), 1);
    EXPECT_TRUE(Icon(0).item->isStatus);
    manager->UpdateImage(false, 17, 2);  // no icon left: nothing happens
    EXPECT_EQ(Icons(), 1);
}

TEST_F(ItemSelectManagerTest, ANullRunItemLogsAndGrantsNothing) {
    LogCapture log;
    manager->SelectItem(nullptr);
    manager->SelectItem(nullptr, true);
    EXPECT_EQ(log.Count("버그야"), 2);
    EXPECT_EQ(Icons(), 0);
    EXPECT_TRUE(runes->runes.empty() && runes->ablityRunes.empty());
}

// [SECTION] Special skills -------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, SpecialSkillCodesGrantTheirCopies) {
    struct Case {
        int code;
        bool isStatus;
        int id;
        int copies;
    };
    const Case cases[] = {
        {999, true, 0, 0},     // no copies digit
        {10500, true, 0, 0},   // hundreds only
        {32001, false, 1, 2},  // any kind but 1 is an ability rune
        {12000, true, 0, 2},
        {13005, true, 5, 3},
        {21009, false, 9, 1},
    };
    for (const Case& c : cases) {
        runes->runes.clear();
        runes->ablityRunes.clear();
        manager->RemoveItemAll();
        manager->GetEquipStat(c.code);
        const int held = c.isStatus ? runes->IsHaveStatus(c.id) : runes->IsHaveAbility(c.id);
        EXPECT_EQ(held, c.copies) << c.code;
        EXPECT_EQ(Icons(), c.copies > 0 ? 1 : 0) << c.code;
        if (c.copies > 0) {
            EXPECT_EQ(Icon(0).item->num, c.copies) << c.code;
        }
        EXPECT_EQ(runes->runes.size() + runes->ablityRunes.size(), c.copies > 0 ? 1u : 0u) << c.code;
    }
    // A code naming a run item the list lacks grants nothing and says so.
    LogCapture log;
    manager->GetEquipStat(12050);
    EXPECT_EQ(log.Count("버그야"), 2);
}

TEST_F(ItemSelectManagerTest, TheEquippedPiecesGrantTheirRunesOnTheFirstFramesInGameTime) {
    EquipmentInventory inventory;
    inventory.Start();
    ASSERT_EQ(EquipmentInventory::instance, &inventory);
    auto head = std::make_shared<Equipment>();
    head->specialSkill_1 = 11003;  // stat 3 once
    head->specialSkills = {0, 22008};  // 0 is walked and grants nothing; ability 8 twice
    auto weapon = std::make_shared<Equipment>();
    weapon->specialSkill_2 = 21009;
    inventory.equipments.assign(6, nullptr);
    inventory.equipments[0] = head;
    inventory.equipments[2] = weapon;  // the empty body slot in between costs no wait

    Engine::Shutdown();  // a fresh screen, so the walk starts on its first frame
    MakeManagers();
    Step();
    EXPECT_EQ(runes->IsHaveStatus(3), 1);
    EXPECT_EQ(runes->IsHaveAbility(8), 2);
    EXPECT_EQ(runes->IsHaveAbility(9), 0);

    Time::SetTimeScale(0.0f);  // a pause holds the walk
    Step(30);
    EXPECT_EQ(runes->IsHaveAbility(9), 0);
    Time::SetTimeScale(1.0f);
    StepSeconds(0.2);
    EXPECT_EQ(runes->IsHaveAbility(9), 1);
    EXPECT_EQ(Icons(), 3);
}

// [SECTION] Trades -------------------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, ATradeNeedsEnoughCommonCopiesBesidesTheOfferedOne) {
    const auto offer = Stat(2);  // a Common rune
    manager->SelectItem(Stat(0));
    manager->SelectItem(Stat(1));
    for (int i = 0; i < 5; ++i) manager->SelectItem(offer);
    manager->SelectItem(Stat(4));  // Rare: never a candidate

    // 2 candidate copies for a price of 3: refused, nothing changes.
    EXPECT_FALSE(manager->RemoveItemList(offer, 3));
    EXPECT_EQ(Icons(), 4);
    EXPECT_EQ(runes->IsHaveStatus(0) + runes->IsHaveStatus(1), 2);

    manager->SelectItem(Stat(3));
    Time::SetTimeScale(0.0f);  // the trader pauses the run; the hand-over goes on in real time
    ASSERT_TRUE(manager->RemoveItemList(offer, 3));
    EXPECT_EQ(runes->IsHaveStatus(0) + runes->IsHaveStatus(1) + runes->IsHaveStatus(3), 2) << "the first at once";
    StepSeconds(1.0);
    EXPECT_EQ(runes->IsHaveStatus(0) + runes->IsHaveStatus(1) + runes->IsHaveStatus(3), 0);
    EXPECT_EQ(runes->IsHaveStatus(2), 5);
    EXPECT_EQ(runes->IsHaveStatus(4), 1);
    ASSERT_EQ(Icons(), 2);
    EXPECT_EQ(Icon(0).item, offer);
    EXPECT_EQ(Icon(1).item, Stat(4));
}

TEST_F(ItemSelectManagerTest, ASecondTradeDuringTheHandOverCannotSpendTheSameCopies) {
    const auto offer = Ability(8);  // Rare: costs 2
    manager->SelectItem(Stat(0));
    manager->SelectItem(Stat(0));
    manager->SelectItem(Stat(1));
    ASSERT_TRUE(manager->RemoveItemList(offer, 2));
    // One copy is gone, one is still owed: the two left do not pay for another 2.
    EXPECT_FALSE(manager->RemoveItemList(offer, 2));
    StepSeconds(1.0);
    EXPECT_EQ(runes->IsHaveStatus(0) + runes->IsHaveStatus(1), 1);
    EXPECT_FALSE(manager->RemoveItemList(offer, 2));
    EXPECT_TRUE(manager->RemoveItemList(offer, 1));
}

TEST_F(ItemSelectManagerTest, RemoveItemAllGivesUpEveryRune) {
    manager->SelectItem(Stat(0));
    manager->SelectItem(Stat(0));
    manager->SelectItem(Ability(3));
    manager->RemoveItemAll();
    Step();
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(runes->IsHaveStatus(0), 0);
    EXPECT_TRUE(runes->ablityRunes.empty());
    EXPECT_TRUE(manager->gameObject()->GetComponentsInChildren<ItemImage>().empty());
}

// [SECTION] Real items -------------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, RealItemsAreListedMergedAndStoredButCurrenciesNeverBecomeStacks) {
    DataManager::Initialize({}, {MaterTemp{1, "무기 강화 주문서", "Scroll", 1, ""},
                                 MaterTemp{200, "변환석", "Stone", 3, ""}});
    MaterialInventory materials;
    materials.Start();
    EquipmentInventory equipment;
    equipment.Start();
    auto material = [](int id, int num) {
        auto m = std::make_shared<Material_Item>();
        m->id = id;
        m->num = num;
        return m;
    };
    auto piece = std::make_shared<Equipment>();
    piece->id = 1;  // the same number as the scroll

    manager->GetInvenItem(material(Material_Item::Gold, 500));
    manager->GetInvenItem(piece);
    manager->GetInvenItem(material(1, 3));
    manager->GetInvenItem(material(Material_Item::Diamond, 15));
    manager->GetInvenItem(material(1, 4));
    manager->GetInvenItem(material(200, 1));
    manager->GetInvenItem(material(Material_Item::Gold, 20));
    manager->GetInvenItem(Stat(0));  // a run item is only announced

    ASSERT_EQ(manager->invenItems.size(), 5u);
    EXPECT_EQ(manager->invenItems[0]->id, Material_Item::Gold);
    EXPECT_EQ(manager->invenItems[0]->num, 520);
    EXPECT_EQ(manager->invenItems[1], piece);
    EXPECT_EQ(piece->num, 1) << "the inventory's one count; the scrolls with the same id stay apart";
    EXPECT_EQ(manager->invenItems[2]->id, 1);
    EXPECT_EQ(manager->invenItems[2]->num, 7);
    EXPECT_EQ(manager->invenItems[3]->id, Material_Item::Diamond);
    EXPECT_EQ(manager->invenItems[4]->id, 200);

    EXPECT_EQ(materials.SearchItemById(1), 7);
    EXPECT_EQ(materials.SearchItemById(200), 1);
    EXPECT_EQ(materials.SearchItemById(Material_Item::Gold), 0);
    EXPECT_EQ(materials.SearchItemById(Material_Item::Diamond), 0);
    ASSERT_EQ(equipment.items.size(), 1u);
    EXPECT_EQ(equipment.items[0], piece);

    EXPECT_EQ(manager->GetEquipCount(), 1);
    EXPECT_EQ(manager->GetConvertCount(), 1);
    // The end list reads the same records through the run's hook.
    EXPECT_EQ(RunSeams::Get().invenItems().size(), 5u);
}

TEST_F(ItemSelectManagerTest, RankWordsAndColoursCoverEveryRank) {
    Item wonder;
    wonder.itemRank = static_cast<int>(ItemRank::Wonder);
    EXPECT_NE(wonder.GetRankString().find("마도구"), std::string::npos);
    EXPECT_EQ(ItemSelectPanel::RankName(5), "Wonder");
    // Ranks 0 to 3 from the manager's table; Legend and Wonder (equipment rewards) from the catalogue's.
    manager->rankColors[2] = Color(0.1f, 0.2f, 0.3f, 1);
    EXPECT_EQ(ItemSelectManager::RankColorOf(2), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(ItemSelectManager::RankColorOf(5), DataManager::rank_Color_Code2[5]);
    EXPECT_EQ(ItemSelectManager::ColorCode(Color::Rgb8(255, 192, 0)), "#ffc000");
}

// [SECTION] Hooks and stones --------------------------------------------------------------------------------------

TEST_F(ItemSelectManagerTest, PickupsAndStonesReachTheManagerWhileItLives) {
    // A run item lying in the world is granted on touch.
    GameObject* drop = GameObject::Instantiate(ItemObject::MakeTemplate());
    drop->GetComponent<ItemObject>()->SetItem(Stat(7), false);
    drop->GetComponent<ItemObject>()->GetItem();
    EXPECT_EQ(runes->IsHaveStatus(7), 1);
    EXPECT_EQ(RunSeams::Get().itemStripCount(), 1);

    // Monsters' stones go under the manager; a zone's resting stones keep still.
    MonsterSeams::DropExpStone({2, 3});
    manager->DropExpStone({5, 5}, true);
    const auto stones = manager->gameObject()->GetComponentsInChildren<ExpStone>();
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(stones[0]->transform().position(), Vector2(2, 3));
    EXPECT_FALSE(stones[0]->isStop);
    EXPECT_TRUE(stones[1]->isStop);

    // Once the manager is gone the hooks are the run's own again.
    GameObject::Destroy(manager->gameObject());
    Step();
    RunSeams::Get().showLevelUpChoice();
    EXPECT_EQ(levelUpChoices, 1);
    EXPECT_EQ(RunSeams::Get().itemStripCount(), 0);
}
