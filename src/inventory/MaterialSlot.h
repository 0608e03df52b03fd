#pragma once
// One material stack in the inventory's material row: its picture in its rank's frame and the count it
// holds as a plain number (from 100 000 on with its Korean unit, so it fits). A tap opens the material's
// detail panel.

#include "inventory/DefaultSlot.h"

class InventoryUI;

class MaterialSlot : public DefaultSlot {
public:
    Ref<Text> numTexxt;           // the stack count
    Ref<InventoryUI> inventory;   // the list that owns the slot

    // The base drawing, then the stack count in numTexxt.
    void RefreshUI() override;
    void ClickedSlot() override;
};
