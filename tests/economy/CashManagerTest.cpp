// Treasure boxes: the silver and gold draw tables, the guarantee counter reaching its bound, keys and
// diamonds that never go below 0, every opened piece stored before it is shown, the chance tables, the gold
// offers and the hidden bonus.

#include "economy/CashManager.h"
#include "shell/EconomySeams.h"
#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "equipment/SaveLayout.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Numbers.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "shell/AlertManager.h"
#include "support/KillDrill.h"
#include "support/RunFixture.h"

#include <functional>
#include <iostream>
#include <map>

// Runs a real shop component against the real save. The alert, equipment and inventory managers
// are plain members whose Start is called by hand, while the shop sits on a GameObject and gets
// going with the first Step. Money and diamonds live in DataManager::playerData, keys and counters
// in SaveKeys, so a test sets those up directly and then calls the shop.
class CashManagerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        // The boxes draw from this catalogue, so it is loaded before the managers start. A failure
        // here is fatal and keeps the test body from running.
        ASSERT_TRUE(DataManager::Initialize());
        EconomySeams::Reset();
        alerts.Start();
        equipment.Start();
        inventory.Start();
        cash = GameObject::Create("Shop")->AddComponent<CashManager>();
        Step();
    }
    void TearDown() override {
        EconomySeams::Reset();
        RunFixture::TearDown();
        DataManager::Clear();
    }
    // Pieces stored in the inventory since the test began.
    size_t Stored() const { return equipment.items.size(); }

    AlertManager alerts;
    EquipmentInventory equipment;
    InventoryManager inventory;
    // Belongs to its GameObject, so nothing here deletes it.
    CashManager* cash = nullptr;
};

TEST_F(CashManagerTest, DrawTables) {
    struct Case {
        float r;
        int silverTier, silverFusions, goldTier, goldFusions;
    };
    // The values sit on both sides of the edges, since an edge belongs to one side. Silver still
    // gives tier 0 at 0.8 and gives tier 1 at 0.81; gold moves to tier 3 at 0.95 itself, but to
    // tier 4 only past 0.975. Tier 4 comes with three fusions, the same as tier 3.
    for (const Case& c : {Case{0.0f, 0, 0, 1, 1}, Case{0.5f, 0, 0, 1, 1}, Case{0.8f, 0, 0, 2, 2},
                          Case{0.81f, 1, 1, 2, 2}, Case{0.94f, 1, 1, 2, 2}, Case{0.95f, 1, 1, 3, 3},
                          Case{0.975f, 1, 1, 3, 3}, Case{0.976f, 1, 1, 4, 3}, Case{1.0f, 1, 1, 4, 3}}) {
        EXPECT_EQ(CashManager::SilverDraw(c.r).tier, c.silverTier) << c.r;
        EXPECT_EQ(CashManager::SilverDraw(c.r).fusions, c.silverFusions) << c.r;
        EXPECT_EQ(CashManager::GoldDraw(c.r).tier, c.goldTier) << c.r;
        EXPECT_EQ(CashManager::GoldDraw(c.r).fusions, c.goldFusions) << c.r;
    }
}

TEST_F(CashManagerTest, TheFifteenthGoldBoxWithoutAUniquePieceBringsOne) {
    // Fourteen boxes held below 신비 (the counter is set back by hand whenever chance brings one).
    for (int box = 0; box < 14; ++box) {
        // A box without a Unique piece adds one to the counter, so the last round sets 13 and
        // leaves 14, one short of the bound. Writing the counter each round undoes a reset from a
        // lucky box before it.
        SaveKeys::SaveCompleteEpicCount(box);
        cash->GetGoldBoxItem();
    }
    EXPECT_EQ(SaveKeys::LoadCompleteEpicCount(), 14);
    // 15 less 14: the countdown says that one box is left.
    EXPECT_NE(cash->completeEpicString.find("<size=42>1</size>"), std::string::npos);
    auto piece = cash->GetGoldBoxItem();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->itemRank, static_cast<int>(ItemRank::Unique));
    EXPECT_GE(piece->equipmentTier, 3);
    // The guaranteed piece starts the count over, and the text goes back to the full fifteen.
    EXPECT_EQ(SaveKeys::LoadCompleteEpicCount(), 0);
    EXPECT_EQ(cash->completeEpicString, CashManager::EpicCountdownText(15));
}

TEST_F(CashManagerTest, ElevenBoxesWithTheCounterAtTenHoldAUniquePieceAndAreListedOneByOne) {
    // Four boxes without a Unique piece bring the counter from 10 to 14, so the fifth of the
    // eleven must hold one at the latest.
    SaveKeys::SaveCompleteEpicCount(10);
    DataManager::playerData.diamond = 2500;
    ASSERT_TRUE(cash->OpenGoldBoxForDia11());
    // Eleven boxes cost 2400 diamonds together.
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 100);
    ASSERT_EQ(cash->items.size(), 11u);
    int unique = 0;
    for (const auto& item : cash->items) unique += item->itemRank == static_cast<int>(ItemRank::Unique);
    // At least one and not exactly one, because chance can add more to the guaranteed piece.
    EXPECT_GE(unique, 1);
    EXPECT_EQ(Stored(), 11u);  // stored before the list shows them
    ASSERT_EQ(inventory.itemInfoPanels.size(), 11u);
    EXPECT_TRUE(inventory.itemInfoPanels[0].shown);
    EXPECT_FALSE(inventory.itemInfoPanels[1].shown);
    EXPECT_FALSE(inventory.itemListOkBtnShown);
    // The first panel is shown at once and ten are waiting, so eleven intervals are enough to
    // bring up the last panel and the OK button.
    for (int i = 0; i < 11; ++i) inventory.UpdateReveal(InventoryManager::revealInterval);
    EXPECT_TRUE(inventory.itemInfoPanels[10].shown);
    EXPECT_TRUE(inventory.itemListOkBtnShown);
}

TEST_F(CashManagerTest, KeysOpenBoxesAndNeverGoBelowZero) {
    EXPECT_FALSE(cash->OpenSilverBoxForKey());
    EXPECT_FALSE(cash->OpenGoldBoxForKey());
    EXPECT_EQ(Stored(), 0u);
    EXPECT_FALSE(cash->silverKeysShown);

    // The key arrives through the seam, not through a call on the shop, yet the shop's key display
    // has to follow without a refresh from the test.
    EconomySeams::AddSilverKey(1);  // a survival milestone's key
    EXPECT_TRUE(cash->silverKeysShown);
    EXPECT_EQ(cash->silverKeyString, "1/1");
    ASSERT_TRUE(cash->OpenSilverBoxForKey());
    EXPECT_EQ(SaveKeys::LoadSilverKey(), 0);
    EXPECT_FALSE(cash->silverKeysShown);
    EXPECT_EQ(Stored(), 1u);
    ASSERT_TRUE(cash->lastPiece);
    EXPECT_TRUE(cash->oneItemPanel.toggle);
    EXPECT_EQ(cash->oneItemNameString, cash->lastPiece->GetNameString());
    EXPECT_LE(cash->lastPiece->itemRank, 1);

    // Taking five keys from none stops at 0.
    CashManager::AddGoldKey(-5);
    EXPECT_EQ(SaveKeys::LoadGoldKey(), 0);
    // Written past AddGoldKey, which would have held it at 0. The shop must refuse the negative
    // count and show it as 0.
    SaveKeys::SaveGoldKey(-3);  // a damaged save
    EXPECT_FALSE(cash->OpenGoldBoxForKey());
    cash->RefreshGoldKey();
    EXPECT_EQ(cash->goldKeyString, "0/1");
}

// A box opened for a key took the key in one commit and stored the piece in the next: a kill or a full disk
// between them lost the key without the piece. The opening is one change of the save now.
TEST_F(CashManagerTest, ABoxOpeningIsSavedAsOneChange) {
    SaveKeys::SaveSilverKey(2);
    // An opening that needed two commits would lose its second one here, and the key count or the
    // piece read back below would be wrong.
    SaveStore::Get().SimulateFullDiskAfter(1);  // room for one more commit
    ASSERT_TRUE(cash->OpenSilverBoxForKey());
    // Closing and reopening the store makes the checks below read what was committed, not what the
    // managers still hold in memory.
    SaveStore::Get().Close();  // the next start
    ASSERT_TRUE(SaveStore::Get().Open(saveFolder()));
    const auto pieces = SaveLayout::LoadItemList("equipmentSlots", "Data/equipment_Inven.es3",
                                                 SaveLayout::ListKind::EquipmentOnly);
    EXPECT_EQ(SaveKeys::LoadSilverKey(), 1) << "the key is spent";
    EXPECT_EQ(pieces.size(), 1u) << "and the piece it bought is there";
}

// Every purchase of the shop, killed at each of its commits in turn: the save holds the state before it or
// the state after it, never a part (diamonds gone without the piece, a key spent for nothing).
TEST_F(CashManagerTest, EveryPurchaseIsWholeOrNotAtAllAtEveryKillPoint) {
    // What a purchase can touch, as read back from the save.
    const auto saved = [] {
        // The whole state is flattened into one string, so two saves are compared in one step and
        // a failure message shows which amount differs. Something new that a purchase changes must
        // be added here, or the drill won't notice it half saved.
        const PlayerData p = SaveLayout::LoadPlayerData();
        const auto pieces = SaveLayout::LoadItemList("equipmentSlots", "Data/equipment_Inven.es3",
                                                     SaveLayout::ListKind::EquipmentOnly);
        return std::to_string(p.diamond) + " diamonds, " + std::to_string(p.money) + " gold, " +
               std::to_string(SaveKeys::LoadDiaUsedCount()) + " spent, " + std::to_string(pieces.size()) +
               " pieces, keys " + std::to_string(SaveKeys::LoadSilverKey()) + "/" +
               std::to_string(SaveKeys::LoadGoldKey()) + ", count " +
               std::to_string(SaveKeys::LoadCompleteEpicCount()) +
               ", revives " + std::to_string(SaveKeys::LoadFreeRevive()) + ", bonus " +
               std::to_string(SaveKeys::LoadEsterEggReward());
    };
    equipment.equipments[2] = DataManager::FetchEquipmentByRankAndType(2, 0);  // the gold offers are not 0
    DataManager::playerData.diamond = 5000;
    // The drill compares saves, so the diamonds have to be in the save and not just in memory.
    DataManager::playerData.SavePlayer();
    SaveKeys::SaveSilverKey(1);
    SaveKeys::SaveGoldKey(1);
    StepSeconds(2.1);  // the gold offers are worked out
    struct Case {
        const char* name;
        std::function<void()> buy;
    };
    const Case cases[] = {
        {"silver box for diamonds", [&] { cash->OpenSilverBoxForDia(); }},
        {"silver box for a key", [&] { cash->OpenSilverBoxForKey(); }},
        {"gold box for diamonds", [&] { cash->OpenGoldBoxForDia(); }},
        {"eleven gold boxes", [&] { cash->OpenGoldBoxForDia11(); }},
        {"gold box for a key", [&] { cash->OpenGoldBoxForKey(); }},
        {"gold for diamonds", [&] {
             // BuyGold only asks the question; the trade happens on yes. Both belong to the
             // purchase, or the drill would find nothing to kill.
             cash->BuyGold(1);
             alerts.PressYes();
         }},
        {"the hidden bonus", [&] {
             // The bonus pays on the tenth touch, so ten touches make up one purchase.
             for (int i = 0; i < 10; ++i) cash->TouchEsterEgg();
         }},
    };
    for (const Case& c : cases) {
        // Read again for each purchase, because the ones before it may have changed the save.
        const std::string before = saved();
        std::vector<std::string> states;
        // Only records the state. It can't judge yet, since the state after a finished purchase is
        // known once the drill is over, as the last entry.
        const KillDrillResult drill = RunKillDrill(saveFolder(), c.buy, [&](int) {
            states.push_back(saved());
            return true;
        });
        ASSERT_GE(states.size(), 2u) << c.name;
        // Without this a purchase that did nothing would pass: all its states would equal the one
        // before it.
        EXPECT_NE(states.back(), before) << c.name << " changed nothing";
        int inconsistent = 0;
        for (size_t n = 0; n < states.size(); ++n) {
            const bool whole = states[n] == before || states[n] == states.back();
            inconsistent += whole ? 0 : 1;
            EXPECT_TRUE(whole) << c.name << ", kill point " << n << ": " << states[n] << "\n  before: " << before
                               << "\n  after: " << states.back();
        }
        std::cout << "kill drill, " << c.name << ": " << inconsistent << " of " << drill.points
                  << " kill points inconsistent\n";
    }
}

TEST_F(CashManagerTest, TooFewDiamondsOpenNothingAndChargeNothing) {
    // One diamond short of the silver box's price of 60.
    DataManager::playerData.diamond = 59;
    EXPECT_FALSE(cash->OpenSilverBoxForDia());
    EXPECT_EQ(alerts.infoText, "소지한 다이아가 부족합니다");
    alerts.alertPanel.OffPanel();
    EXPECT_FALSE(cash->OpenGoldBoxForDia());
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 59);
    EXPECT_EQ(Stored(), 0u);
    // A refused gold box must not count towards the guaranteed piece either.
    EXPECT_EQ(SaveKeys::LoadCompleteEpicCount(), 0);

    DataManager::playerData.diamond = 60;
    ASSERT_TRUE(cash->OpenSilverBoxForDia());
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 0);
}

TEST_F(CashManagerTest, NoBoxIsPaidForWhenTheCatalogueHasNothingToGive) {
    // Empties the catalogue, so a draw has no template to give. The shop has to find that out
    // before it takes diamonds or a key.
    DataManager::Clear();
    DataManager::playerData.diamond = 1000;
    SaveKeys::SaveSilverKey(1);
    EXPECT_FALSE(cash->OpenSilverBoxForDia());
    EXPECT_FALSE(cash->OpenSilverBoxForKey());
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 1000);
    EXPECT_EQ(SaveKeys::LoadSilverKey(), 1);
}

TEST_F(CashManagerTest, ChanceTablesShareEachRankOverItsTemplates) {
    cash->ShowSilverPer();
    const auto tier0 = DataManager::FetchEquipmentByRankAll(0);
    ASSERT_FALSE(tier0.empty());
    EXPECT_EQ(cash->itemPerString.rfind("\t\t\t\t\t\t\t\t\t일반\t80%\t\t\t<color=#28b62b>고급\t20%</color>\n", 0), 0u);
    // The rank's 80% is split evenly over its templates. With three of them each line would show
    // 26.66667, the format checked below.
    const std::string line = tier0[0]->item_Name + "\t\t\t" + Numbers::FloatToString(80.0f / tier0.size()) + "%\n";
    EXPECT_NE(cash->itemPerString.find(line), std::string::npos);
    // The silver table fits in the first text; the gold one goes on into the second.
    EXPECT_EQ(cash->itemPer2String, "");
    EXPECT_EQ(Numbers::FloatToString(80.0f / 3.0f), "26.66667");
    cash->ShowGoldPer();
    EXPECT_NE(cash->itemPerString.find("신비\t6%</color>\n"), std::string::npos);
    EXPECT_EQ(cash->itemPer2String.rfind("\n<color=", 0), 0u);
}

TEST_F(CashManagerTest, GoldOffersFollowTheNextUpgradeCostsOfTheEquippedSet) {
    cash->SetMoneyText();
    EXPECT_EQ(cash->moneyStrings[5], "0 골드");  // nothing equipped
    // The next upgrades cost 200 and 5500, together 5700, and the offers are worked out from that
    // sum.
    equipment.equipments[2] = DataManager::FetchEquipmentByRankAndType(2, 0);  // level 0: 200 gold next
    equipment.equipments[0] = DataManager::FetchEquipmentByRankAndType(0, 0);
    equipment.equipments[0]->upgradeNumber = 25;  // 5500 gold next
    cash->SetMoneyText();
    // ceil(5700 / 300) x 100 = 1900.
    EXPECT_EQ(cash->moneyStrings[0], "1900 골드");
    // The largest offer is 180 times the smallest: 1900 x 180 = 342000.
    EXPECT_EQ(cash->moneyStrings[5], "342000 골드");
    DataManager::playerData.diamond = 100;
    cash->BuyGold(0);
    EXPECT_EQ(alerts.infoText, "100다이아로 1900 골드를 구매하시겠습니까?");
    alerts.PressYes();
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 1900);
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 0);
}

// In the lobby's first 2 s the offers were all 0 but the buttons worked: 490 diamonds for 0 gold. Until the
// offers are worked out the buttons cannot be pressed and nothing is sold.
TEST_F(CashManagerTest, TheGoldOffersCannotBeBoughtBeforeTheyAreWorkedOut) {
    // A piece is worn, so the offers will not be 0 later; what holds the sale back at first is the
    // time alone.
    equipment.equipments[2] = DataManager::FetchEquipmentByRankAndType(2, 0);
    DataManager::playerData.diamond = 1000;
    GameObject* shop = GameObject::Create("Shop2");
    auto* fresh = shop->AddComponent<CashManager>();
    Button* buy = GameObject::Create("Buy")->AddComponent<Button>();
    // Connected before the shop's first step, so the shop can switch the button off from the
    // start.
    fresh->buyGoldButtons[1] = buy;
    Step();
    EXPECT_FALSE(buy->interactable);
    // Called directly, past the disabled button: the method has to refuse by itself.
    fresh->BuyGold(1);
    EXPECT_EQ(alerts.infoText, "") << "no question before the offers exist";
    // With no question open, a yes must not complete a purchase.
    alerts.PressYes();
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 1000);
    StepSeconds(2.1);
    EXPECT_TRUE(buy->interactable);
    fresh->BuyGold(1);
    // One piece at 200 gold gives ceil(200 / 300) x 100 = 100 for the smallest offer, and this one
    // is six times that.
    EXPECT_EQ(alerts.infoText, "490다이아로 600 골드를 구매하시겠습니까?");
    alerts.PressYes();
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 510);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 600);
}

TEST_F(CashManagerTest, NothingWornOffersNoGoldAndSellsNothing) {
    for (auto& piece : equipment.equipments) piece = nullptr;
    DataManager::playerData.diamond = 1000;
    auto* fresh = GameObject::Create("Shop2")->AddComponent<CashManager>();
    Button* buy = GameObject::Create("Buy")->AddComponent<Button>();
    fresh->buyGoldButtons[0] = buy;
    // The wait is over, so the offer has been worked out and is truly 0; the button stays off
    // because of the amount, not the time.
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(fresh->moneyValues[0], 0);
    EXPECT_FALSE(buy->interactable);
    fresh->BuyGold(0);
    EXPECT_EQ(alerts.infoText, "");
    alerts.PressYes();
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 1000);
}

TEST_F(CashManagerTest, TheHiddenBonusPaysOnceOnTheTenthTouch) {
    for (int i = 0; i < 9; ++i) cash->TouchEsterEgg();
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 0);
    cash->TouchEsterEgg();
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 10000);
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 300);
    EXPECT_EQ(SaveKeys::LoadFreeRevive(), 3);
    EXPECT_EQ(SaveKeys::LoadGoldKey(), 1);
    EXPECT_TRUE(cash->esterEggObject.toggle);
    // An eleventh touch in the same visit; the unchanged totals at the end cover it too.
    cash->TouchEsterEgg();
    // A later visit to the lobby starts counting again and pays nothing.
    GameObject::Destroy(cash->gameObject());
    // Destroy is followed by a step so that the old shop is gone before the new one is made. The
    // cash pointer must not be used from here on.
    Step();
    auto* again = GameObject::Create("Shop")->AddComponent<CashManager>();
    // More than the ten touches that paid before, with a fresh counter, so what stops a second
    // payment is the mark kept in the save.
    for (int i = 0; i < 12; ++i) again->TouchEsterEgg();
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 10000);
    EXPECT_EQ(SaveKeys::LoadGoldKey(), 1);
}
