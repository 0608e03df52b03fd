/*
 * Shows the empty mark only while the slot holds nothing; a filled slot's tap goes through the
 * manager, then redraws.
 */
#include "inventory/ProductSelectSlot.h"

#include "inventory/ProductManager.h"

void ProductSelectSlot::RefreshUI() {
    EquipmentSlot::RefreshUI();
    if (GameObject* mark = emptyMark.Get()) mark->SetActive(!hasItem);
}

void ProductSelectSlot::ClickedSlot() {
    ProductManager* manager = ProductManager::instance;
    if (!manager || !hasItem) return;
    manager->RemoveItem(this);
    RefreshUI();
}
