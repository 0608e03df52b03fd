#include "inventory/MaterialSlot.h"

#include "inventory/InventoryUI.h"
#include "platform/ui/Text.h"
#include "shell/GameController.h"
#include "equipment/Item.h"

void MaterialSlot::RefreshUI() {
    DefaultSlot::RefreshUI();
    // A plain count; a count too long for the slot (a developer grant) in the short form with its unit.
    if (Text* t = numTexxt.Get())
        t->text = !item ? std::string()
                        : item->num < 100000 ? std::to_string(item->num)
                                             : GameController::GetShortText(static_cast<float>(item->num));
}

void MaterialSlot::ClickedSlot() {
    if (InventoryUI* ui = inventory.Get(); ui && hasItem) ui->OpenItemMaterial(this);
}
