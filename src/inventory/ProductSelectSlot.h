#pragma once
// A chosen piece of the crafting screen: one of the three fusion slots (base, two materials), a dismantle
// slot, or the conversion slot. A tap gives the piece back to the list (ProductManager::RemoveItem). An
// empty fusion slot shows what it waits for.

#include "inventory/EquipmentSlot.h"

class ProductSelectSlot : public EquipmentSlot {
public:
    Ref<GameObject> emptyMark;  // "+" and the slot's role, shown while empty

    ProductSelectSlot() { showCompare = false; }
    void RefreshUI() override;
    void ClickedSlot() override;
};
