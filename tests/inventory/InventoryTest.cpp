// The two inventories, the newbie kit, the reward list with its merging and reveal, and the repairs.

#include "equipment/EquipmentInventory.h"

#include "equipment/DataPathManager.h"
#include "equipment/SaveKeys.h"
#include "equipment/TestProgress.h"
#include "inventory/InventoryManager.h"
#include "equipment/MaterialInventory.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"
#include "support/ShippedRunItems.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Puts a whole lobby on top of the temporary save store and the shipped data: both inventories,
// the reward manager, the alerts and the controller. The tests change the inventories directly,
// then call ReloadLobby to see what really reached the save.
class InventoryFixture : public ProgressFixture {
protected:
    void SetUp() override {
        // The base set-up must run first: it opens the store and loads the catalogue that the
        // Start calls below rely on.
        ProgressFixture::SetUp();
        alerts.Start();
        equipment.Start();
        materials.Start();
        manager.Start();
    }
    // A new launch of the lobby on the same save.
    void ReloadLobby() {
        // The same inventory objects start again on the reopened store, so their Start has to
        // replace what they hold in memory. Anything not saved before this call is gone after it.
        Relaunch();
        equipment.Start();
        materials.Start();
    }
    GameController controller;
    AlertManager alerts;
    EquipmentInventory equipment;
    MaterialInventory materials;
    InventoryManager manager;
};

TEST_F(InventoryFixture, NewbieKitFillsHeadBodyAndWeaponAndSavesBoth) {
    ASSERT_TRUE(equipment.items.empty());
    int equippedRefreshes = 0;
    // The view callbacks are static and this one captures a local by reference, so it is reset
    // right after use. Left in place, it would refer to a dead variable in later tests.
    InventoryManager::view.refreshEquipped = [&] { ++equippedRefreshes; };
    manager.GetNewbieKit();
    InventoryManager::view = {};
    EXPECT_EQ(equippedRefreshes, 1);
    for (int slot = 0; slot < 6; ++slot) {
        if (slot <= 2) {
            ASSERT_TRUE(equipment.equipments[slot]) << slot;
            EXPECT_EQ(equipment.equipments[slot]->armorType, slot);
            EXPECT_EQ(equipment.equipments[slot]->equipmentTier, 0);
        } else {
            EXPECT_EQ(equipment.equipments[slot], nullptr) << slot;
        }
    }
    EXPECT_GE(DataManager::playerData.maxAttackPower, 10) << "statistics rebuilt with the new weapon";
    const std::string file = DataPathManager::equipment_Inven_FilePath;
    EXPECT_TRUE(SaveStore::Get().KeyExists(SaveKeys::equipedData, file));
    EXPECT_TRUE(SaveStore::Get().KeyExists(SaveKeys::equipmentSlots, file));
    // Taken before the reload, which replaces the piece. Comparing the JSON form checks every
    // field the save layout writes, not just the id.
    const auto weapon = SaveLayout::ToJson(*equipment.equipments[2]);
    ReloadLobby();
    ASSERT_TRUE(equipment.equipments[2]);
    EXPECT_EQ(SaveLayout::ToJson(*equipment.equipments[2]), weapon);
}

TEST_F(InventoryFixture, MaterialStacks) {
    materials.AddItem(2, 15);
    ASSERT_EQ(materials.items.size(), 1u);
    EXPECT_EQ(materials.SearchItemById(2), 15);
    materials.AddItem(DataManager::FetchMaterialById(2), 15);
    EXPECT_EQ(materials.items.size(), 1u);
    EXPECT_EQ(materials.SearchItemById(2), 30);
    materials.AddItem(2, -30);
    EXPECT_EQ(materials.items.size(), 1u) << "an empty stack stays";
    EXPECT_EQ(materials.SearchItemById(2), 0);
    // An unknown id also gives 0, so the result alone can't tell an empty stack from a missing
    // one; the tests check items.size() for that.
    EXPECT_EQ(materials.SearchItemById(99), 0);

    materials.AddItem(7, 5);  // not in the catalogue
    EXPECT_EQ(materials.items.size(), 1u);

    // AddItem neither refuses nor clamps a negative amount, so this makes a new stack of -4 that
    // stays until RepairItemAll sets it to 0. Positive stacks are left as they are.
    materials.AddItem(3, -4);  // only RepairItemAll mends this
    materials.AddItem(1, 2);
    materials.RepairItemAll();
    EXPECT_EQ(materials.SearchItemById(3), 0);
    EXPECT_EQ(materials.SearchItemById(1), 2);
    ReloadLobby();
    // The stacks for ids 2, 3 and 1, two of them at zero: empty stacks are saved and loaded too.
    EXPECT_EQ(materials.items.size(), 3u);
    EXPECT_EQ(materials.SearchItemById(1), 2);

    // The first call gives 2000000002, which still fits an int. The second would give 4000000002,
    // above the limit of 2147483647, and stops there.
    materials.AddItem(1, 2000000000);
    materials.AddItem(1, 2000000000);
    EXPECT_EQ(materials.SearchItemById(1), INT_MAX) << "counts stop at the limit instead of wrapping";
}

TEST_F(InventoryFixture, TheFirstEmptyEntryIsDroppedAndStopsTheImagePass) {
    std::vector<std::shared_ptr<Item>> stored;
    for (int i = 0; i < 5; ++i) {
        auto piece = DataManager::FetchEquipmentByRankAndType(i, 1);
        // A path the catalogue doesn't use, so an entry the image pass skipped can be told from
        // one it refreshed.
        piece->sprite = "old/" + std::to_string(i);
        stored.push_back(piece);
    }
    stored[2] = nullptr;
    stored.push_back(nullptr);
    // Written straight to the save, past the inventory, because the subject here is what Start
    // makes of a stored list with gaps.
    SaveLayout::SaveItemList(SaveKeys::equipmentSlots, DataPathManager::equipment_Inven_FilePath, stored);

    ReloadLobby();
    ASSERT_EQ(equipment.items.size(), 5u);  // the first empty entry is gone, the second stays
    EXPECT_EQ(equipment.items[0]->sprite, DataManager::GetImage(equipment.items[0].get()));
    EXPECT_EQ(equipment.items[1]->sprite, DataManager::GetImage(equipment.items[1].get()));
    // The stored list is 0, 1, empty, 3, 4, empty. The image pass ends at the first gap, so pieces
    // 3 and 4 move up one place but keep their old pictures.
    EXPECT_EQ(equipment.items[2]->sprite, "old/3");
    EXPECT_EQ(equipment.items[3]->sprite, "old/4");
    EXPECT_EQ(equipment.items[4], nullptr);
}

TEST_F(InventoryFixture, AddingAndDeletingPieces) {
    auto piece = DataManager::FetchEquipmentByRankAndType(3, 2);
    equipment.AddItem(piece);
    EXPECT_EQ(piece->num, 1);
    equipment.AddItem(2, 41);
    equipment.AddItem(2, 999);  // no such template: an empty entry
    ASSERT_EQ(equipment.items.size(), 3u);
    EXPECT_EQ(equipment.items[2], nullptr);
    // The piece is identified by its address, not its id, so an equal piece elsewhere in the list
    // would stay.
    equipment.DeleteItem(piece.get());
    ASSERT_EQ(equipment.items.size(), 2u);
    EXPECT_EQ(equipment.items[0]->id, 41);
    // No explicit save comes before this reload, so the piece that survives shows that adding and
    // deleting write the save themselves.
    ReloadLobby();
    EXPECT_EQ(equipment.items.size(), 1u) << "start-up drops the empty entry";

    equipment.equipments[4] = DataManager::FetchEquipmentByRankAndType(4, 0);
    // The equipped slot was set directly, which saves nothing, so it has to be written out before
    // the clear is tested.
    equipment.SaveInventory();
    equipment.ClearAllItem();
    EXPECT_TRUE(equipment.items.empty());
    EXPECT_EQ(equipment.equipments[4], nullptr);
    EXPECT_FALSE(SaveStore::Get().FileExists(DataPathManager::equipment_Inven_FilePath));
}

TEST_F(InventoryFixture, RewardListMergesByIdAndSortAndRevealsOneByOne) {
    auto gold500 = std::make_shared<Material_Item>();
    gold500->id = 10000;
    gold500->num = 500;
    auto gold300 = std::make_shared<Material_Item>();
    gold300->id = 10000;
    gold300->num = 300;
    auto bowA = DataManager::FetchEquipmentById(2, 10);
    auto bowB = DataManager::FetchEquipmentById(2, 10);
    auto body = DataManager::FetchEquipmentById(1, 1);  // sort 1, like a material
    auto scroll = DataManager::FetchMaterialById(1);
    scroll->num = 4;

    // Six rewards become five entries. The gold merges into its first entry (500 + 300 = 800),
    // while the two bows stay apart although they share an id. The body piece and the scroll agree
    // in both id and sort, so the merge must also look at what kind of item each one is.
    manager.ShowItem({gold500, bowA, gold300, bowB, body, scroll});
    EXPECT_TRUE(manager.rewardPanel.toggle);
    ASSERT_EQ(manager.itemInfoPanels.size(), 5u);
    EXPECT_EQ(manager.itemInfoPanels[0].item->num, 800);
    EXPECT_EQ(manager.itemInfoPanels[1].item, bowA);
    EXPECT_EQ(manager.itemInfoPanels[2].item, bowB);
    EXPECT_EQ(manager.itemInfoPanels[3].item, body);
    EXPECT_EQ(manager.itemInfoPanels[4].item, scroll);
    EXPECT_EQ(scroll->num, 4) << "a material never merges into an equipment entry";

    const auto shownCount = [&] {
        int n = 0;
        for (const auto& e : manager.itemInfoPanels) n += e.shown ? 1 : 0;
        return n;
    };
    // The first entry shows at once and each further one after 0.15 seconds. 0.1 is too short, the
    // added 0.05 completes the step, three more steps show all five, and a last one brings the
    // button.
    EXPECT_EQ(shownCount(), 1);
    EXPECT_FALSE(manager.itemListOkBtnShown);
    manager.UpdateReveal(0.1f);
    EXPECT_EQ(shownCount(), 1);
    manager.UpdateReveal(0.05f);
    EXPECT_EQ(shownCount(), 2);
    for (int i = 0; i < 3; ++i) manager.UpdateReveal(0.15f);
    EXPECT_EQ(shownCount(), 5);
    EXPECT_FALSE(manager.itemListOkBtnShown) << "the last entry gets its moment before the button";
    manager.UpdateReveal(0.15f);
    EXPECT_TRUE(manager.itemListOkBtnShown);
    EXPECT_FALSE(manager.IsRevealing());

    // A new list replaces the old one; an empty one shows the button at once.
    manager.ShowItem({});
    EXPECT_TRUE(manager.itemInfoPanels.empty());
    EXPECT_TRUE(manager.itemListOkBtnShown);
}

TEST_F(InventoryFixture, RunItemLookups) {
    // The expected sizes are read from the shipped data, so adding a rune there doesn't break this
    // test.
    const auto shipped = ShippedRunItems::Read();
    ASSERT_EQ(manager.ingameStatItems.size(), shipped.statIds.size());
    ASSERT_EQ(manager.ingameAbilityItems.size(), shipped.abilityIds.size());
    auto rune = manager.GetIngameItemData(true, 17);
    ASSERT_TRUE(rune);
    EXPECT_EQ(rune->item_Name, "부활의 룬");
    EXPECT_FALSE(rune->isStatus);
    // True asks the ability list and false the stat list. The numbering is separate: id 0 is a
    // stat rune but gives null in the ability list.
    EXPECT_EQ(manager.GetIngameItemData(false, 0)->item_Name, "공격의 룬");
    EXPECT_EQ(manager.GetIngameItemData(false, 12), nullptr);
    EXPECT_EQ(manager.GetIngameItemData(true, 0), nullptr);
}

TEST_F(InventoryFixture, RepairRoutineCountsDownOverEveryPiece) {
    // Slots 4 and 5 both hold type 4, so the sixth slot is filled with another ring.
    for (int s = 0; s < 6; ++s) equipment.equipments[s] = DataManager::FetchEquipmentByRankAndType(s == 5 ? 4 : s, 2);
    for (int i = 0; i < 14; ++i) {
        auto piece = DataManager::FetchEquipmentByRankAndType(i % 5, 3);
        piece->specialSkill_2 = 11002;
        equipment.items.push_back(piece);
    }
    int inventoryRefreshes = 0;
    InventoryManager::view.refreshInventory = [&] { ++inventoryRefreshes; };

    // The routine handles one piece per step: 6 equipped and 14 stored make the 20 steps counted
    // below. The countdown shows whole seconds, 1 at the start and 0 after ten steps.
    equipment.RepairEquipmentAll();
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "아이템 복구 중 1초..\n창을 닫아도 유지됩니다");
    alerts.PressYes();  // the player closes the dialog; the repair goes on
    EXPECT_FALSE(alerts.IsOpen());

    // If this call queued a second run, the loop below would count 40 steps.
    equipment.RepairEquipmentAll();  // ignored while running
    int steps = 0;
    while (equipment.IsRepairing()) {
        equipment.UpdateRepair(EquipmentInventory::repairStep);
        ++steps;
        // Bounds the loop, so a repair that never ends fails the test instead of hanging it.
        ASSERT_LT(steps, 100);
        if (steps == 10) {
            EXPECT_EQ(alerts.infoText, "아이템 복구 중 0초..\n창을 닫아도 유지됩니다");
        }
    }
    InventoryManager::view = {};
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(alerts.infoText, "아이템 복구 완료!");
    EXPECT_EQ(inventoryRefreshes, 1);
    for (const auto& item : equipment.items) {
        auto piece = std::dynamic_pointer_cast<Equipment>(item);
        EXPECT_EQ(piece->specialSkill_2, 0);
        EXPECT_EQ(piece->itemRank, 3);
    }
    ReloadLobby();
    ASSERT_EQ(equipment.items.size(), 14u);
    EXPECT_EQ(std::dynamic_pointer_cast<Equipment>(equipment.items[0])->itemRank, 3) << "the repair was saved";
}

TEST_F(InventoryFixture, RepairUpgradeRebuildsBuggedPiecesOnConfirm) {
    auto bow = DataManager::FetchEquipmentByRankAndType(2, 1);
    bow->FusionUp(false);
    for (int i = 0; i < 8; ++i) bow->UpgradeItem(2, 100, false);
    equipment.equipments[2] = bow;
    auto ring = DataManager::FetchEquipmentByRankAndType(4, 1);
    for (int i = 0; i < 8; ++i) ring->UpgradeItem(3, 100, false);
    equipment.equipments[4] = ring;
    materials.AddItem(2, -5);  // the bug: a negative scroll count
    materials.AddItem(3, 1);

    equipment.RepairUpgrade();
    ASSERT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "반드시 버그가 발생한 장비만 착용 후 확인을 눌러주세요\n");
    alerts.PressYes();

    // The eight upgrades of the bow count as 16 scrolls. They are given back on top of the
    // negative stack, which is not reset to zero first.
    EXPECT_EQ(materials.SearchItemById(2), 11);  // -5 + the 16 scrolls spent
    ASSERT_TRUE(equipment.equipments[2]);
    // The bow is replaced by a new object with the same id. Its rank is kept and its upgrades are
    // gone, since their scrolls were refunded.
    EXPECT_NE(equipment.equipments[2], bow);
    EXPECT_EQ(equipment.equipments[2]->upgradeNumber, 0);
    EXPECT_EQ(equipment.equipments[2]->itemRank, 1);
    EXPECT_EQ(equipment.equipments[2]->id, bow->id);
    EXPECT_EQ(equipment.equipments[4], ring) << "its scroll count was not negative";
    // Confirming closes the question, so the final message has to open the alert again after that.
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "아이템 복구 완료");
}

TEST_F(InventoryFixture, DeleteRepairKey) {
    // Neither call names a file, unlike the inventory keys, so both work on the store's default
    // place.
    SaveStore::Get().Save(SaveKeys::RepairItem, true);
    EXPECT_TRUE(equipment.DeleteRepairKey());
    EXPECT_FALSE(SaveStore::Get().KeyExists(SaveKeys::RepairItem));
}

}  // namespace
