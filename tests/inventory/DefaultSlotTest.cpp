// The base item slot: what it draws for an item and for none, and its counter.

#include "inventory/DefaultSlot.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/Material_Item.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <memory>

namespace {
// Builds a slot by hand on a small object tree, with the images and texts it draws into wired
// directly. The tests then follow an item through GetItem, RefreshUI, UseItem and ClearItem. The
// slot keeps a counter of its own, separate from the amount in the item's record.
class DefaultSlotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Slot");
        slot = go->AddComponent<DefaultSlot>();
        slot->panelImage = go->AddComponent<Image>();
        GameObject* icon = GameObject::Create("Icon", &go->transform());
        slot->itemImage = icon->AddComponent<Image>();
        GameObject* count = GameObject::Create("Count", &go->transform());
        slot->numText = count->AddComponent<Text>();
        GameObject* name = GameObject::Create("Name", &count->transform());
        slot->nameText = name->AddComponent<Text>();
    }
    static std::shared_ptr<Material_Item> Material(int id, int num, int rank, const char* sprite) {
        auto m = std::make_shared<Material_Item>();
        m->id = id;
        m->num = num;
        m->itemRank = rank;
        m->item_Name = "골드";
        m->sprite = sprite;
        return m;
    }
    // Not owned here: the component belongs to the game object made in SetUp.
    DefaultSlot* slot = nullptr;
};

TEST_F(DefaultSlotTest, AnItemShowsItsPictureRankFrameNameAndShortCount) {
    slot->GetItem(Material(Material_Item::Gold, 123456, 4, "Images/Materials/Material_10000"));
    EXPECT_TRUE(slot->hasItem);
    EXPECT_TRUE(slot->itemImage->enabled());
    EXPECT_NE(slot->itemImage->sprite, nullptr);
    EXPECT_EQ(slot->panelImage->color, DataManager::rank_Color_Code2[4]);
    // Amounts are shortened in units of 만 (10,000) with the rest cut off: 123456 / 10000 gives 12.
    // The 15 set below is under one unit and shows in full.
    EXPECT_EQ(slot->numText->text, "12만");
    EXPECT_EQ(slot->nameText->text, "골드");

    // The record is shared: a new amount shows at the next redraw.
    slot->item->num = 15;
    slot->RefreshUI();
    EXPECT_EQ(slot->numText->text, "15");

    slot->ClearItem();
    EXPECT_FALSE(slot->hasItem);
    EXPECT_FALSE(slot->itemImage->enabled());
    // Clearing also resets the frame to white; otherwise the empty slot would keep the old item's
    // rank colour.
    EXPECT_EQ(slot->panelImage->color, Color::white());
    EXPECT_EQ(slot->numText->text, "");
}

TEST_F(DefaultSlotTest, APieceOfEquipmentShowsNoCount) {
    auto piece = std::make_shared<Equipment>();
    piece->itemRank = 1;
    piece->sprite = "Images/Equipments/Weapon/Weapon_1";
    slot->GetItem(piece);
    EXPECT_EQ(slot->numText->text, "");
    EXPECT_EQ(slot->panelImage->color, DataManager::rank_Color_Code2[1]);
}

TEST_F(DefaultSlotTest, UsingTheCounterClearsTheSlotOnlyWhenItLandsOnZero) {
    // The second argument sets the slot's counter to 3, while the record's own amount stays 1.
    // Using 2 leaves 1 and returns true; using the last one reaches 0, clears the slot and returns
    // false.
    slot->GetItem(Material(1, 1, 1, ""), 3);
    EXPECT_TRUE(slot->UseItem(2));
    EXPECT_EQ(slot->num, 1);
    EXPECT_TRUE(slot->hasItem);
    EXPECT_FALSE(slot->UseItem(1));
    EXPECT_EQ(slot->num, 0);
    EXPECT_FALSE(slot->hasItem);
    // A counter already at 0 is left alone.
    slot->GetItem(Material(1, 1, 1, ""));
    EXPECT_TRUE(slot->UseItem(1));
    EXPECT_EQ(slot->num, 0);
    EXPECT_TRUE(slot->hasItem);
}

TEST_F(DefaultSlotTest, CopyingASlotCopiesItsItemRatherThanSharingIt) {
    slot->id = 4;
    slot->GetItem(Material(2, 7, 1, ""), 9);
    // No image or text is wired to this slot, so CopySlot has to work without them.
    DefaultSlot* other = GameObject::Create("Other")->AddComponent<DefaultSlot>();
    other->CopySlot(*slot);
    EXPECT_EQ(other->id, 4);
    EXPECT_EQ(other->num, 9);
    ASSERT_NE(other->item, nullptr);
    // The records must be separate objects, or a later change of amount in one slot would show in
    // the other. The counter (9) and the record's amount (7) are both carried over.
    EXPECT_NE(other->item, slot->item);
    EXPECT_EQ(other->item->num, 7);
}
}  // namespace
