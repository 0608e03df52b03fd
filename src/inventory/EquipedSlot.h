#pragma once
// One of the six slots of the character panel (its `id` is its equipped-set index: 0 head, 1 body,
// 2 weapon, 3 necklace, 4 ring, 5 second ring). It shows the worn piece with "LV." and its level and the
// potential badge; empty, it shows the kind's outline and name. A tap on a worn piece opens its detail
// panel with the take-off button.

#include "inventory/DefaultSlot.h"

#include <string>

class InventoryMyInfo;

class EquipedSlot : public DefaultSlot {
public:
    Ref<GameObject> emptyMark;      // the kind's outline, shown while nothing is worn here
    Ref<InventoryMyInfo> myInfo;    // the character panel that owns the slot

    using DefaultSlot::GetItem;
    // Keeps a copy of `e` in the slot and in entry `num` of the equipped set (null empties both).
    void GetItem(std::shared_ptr<Item> e, int num) override;
    void RefreshUI() override;
    // ChangeInfoEquiped on the character panel, when a piece is worn here.
    void ClickedSlot() override;

    // The name of equipped-set slot `slot` ("머리", "몸통", "무기", "목걸이", "반지", "반지").
    static std::string SlotName(int slot);
};
