#pragma once
// One piece in the crafting screen's list, drawn as in the inventory (without the comparison arrow). A tap
// hands it to the crafting screen (ProductManager::AddItem). A worn piece is listed dimmed with its mark,
// so the player sees it is there; a tap on it only says why it cannot be used.

#include "inventory/EquipmentSlot.h"

class ProductSlot : public EquipmentSlot {
public:
    bool worn = false;           // a piece of the equipped set, shown but never chosen
    Ref<GameObject> wornMark;    // "착용" over a worn piece

    ProductSlot() { showCompare = false; }
    void RefreshUI() override;
    void ClickedSlot() override;
};
