/*
 * Redraws a listed piece and lets its worn flag decide whether a tap is refused or passed on.
 */
#include "inventory/ProductSlot.h"

#include "inventory/ProductManager.h"
#include "platform/ui/Image.h"

void ProductSlot::RefreshUI() {
    EquipmentSlot::RefreshUI();
    if (GameObject* mark = wornMark.Get()) mark->SetActive(worn && hasItem);
    // Written for both cases, so clearing the flag restores full brightness.
    const float shade = worn ? 0.45f : 1.0f;
    if (Image* img = itemImage.Get()) img->color = Color(shade, shade, shade, 1.0f);
}

void ProductSlot::ClickedSlot() {
    ProductManager* manager = ProductManager::instance;
    if (!manager || !hasItem) return;
    if (worn)
        manager->RefuseWorn();
    else
        manager->AddItem(item, id);
}
