// Saves grouped for one change: nothing reaches the store until the change is complete, then each value
// once, in its last state.

#include "equipment/SaveGroup.h"

#include "equipment/TestProgress.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/MaterialInventory.h"

#include <gtest/gtest.h>

namespace {
// Checks that saves requested inside SaveGroup::Run wait until the outermost callback returns, and
// that Save outside a group writes immediately. The first test changes two inventories and the
// player record in one group, looks at the store before the group ends, then relaunches and reads
// everything back.
class SaveGroupTest : public ProgressFixture {};

TEST_F(SaveGroupTest, HeldBackSavesAreWrittenOnceInTheirLastStateWhenTheChangeEnds) {
    EquipmentInventory equipment;
    equipment.Start();
    MaterialInventory materials;
    materials.Start();
    int writes = 0;
    // Starts as true so that a callback that did not run would fail the check below.
    bool storedDuring = true;
    const bool ok = SaveGroup::Run([&] {
        materials.AddItem(1, 5);
        materials.AddItem(1, 7);
        equipment.AddItem(DataManager::FetchEquipmentByRankAndType(2, 0));
        DataManager::playerData.money = 1234;
        DataManager::playerData.SavePlayer();
        SaveGroup::Run([&] { DataManager::playerData.SavePlayer(); });  // an inner group joins the outer one
        // Both calls pass the same address as key, so they collapse into one write.
        SaveGroup::Save(&writes, [&] { return ++writes > 0; });
        SaveGroup::Save(&writes, [&] { return ++writes > 0; });
        storedDuring = SaveStore::Get().KeyExists("materialSlots", "Data/material_Inven.es3") ||
                       SaveStore::Get().FileExists("Data/playerData.es3");
        EXPECT_TRUE(SaveGroup::IsOpen());
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(storedDuring) << "nothing is written while the change is being made";
    EXPECT_FALSE(SaveGroup::IsOpen());
    EXPECT_EQ(writes, 1) << "one write per value";

    Relaunch();
    MaterialInventory reread;
    reread.Start();
    // 5 + 7: the single write carried the state after both additions.
    EXPECT_EQ(reread.SearchItemById(1), 12);
    EquipmentInventory rereadEquipment;
    rereadEquipment.Start();
    EXPECT_EQ(rereadEquipment.items.size(), 1u);
    EXPECT_EQ(SaveLayout::LoadPlayerData().money, 1234);
}

TEST_F(SaveGroupTest, OutsideAGroupASaveIsWrittenAtOnce) {
    int writes = 0;
    EXPECT_TRUE(SaveGroup::Save(&writes, [&] { return ++writes > 0; }));
    EXPECT_EQ(writes, 1);
    // Outside a group Save hands back the callback's own result.
    EXPECT_FALSE(SaveGroup::Save(&writes, [] { return false; })) << "a failed write is reported";
}
}  // namespace
