/*
 * Shows a worn piece and keeps the equipped set in step with the slot. Giving it an item with an
 * index stores one copy in both the set and the slot; drawing starts from the base slot and
 * borrows the icon size and badge from EquipmentSlot. A click is passed on to the character panel.
 */
#include "inventory/EquipedSlot.h"

#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/InventoryMyInfo.h"
#include "platform/ui/Text.h"

void EquipedSlot::GetItem(std::shared_ptr<Item> e, int num) {
    std::shared_ptr<Item> copy = e ? e->CopyItem() : nullptr;
    // The set entry and the slot share this one copy, so a later change to the slot's record is a
    // change to the set. An index outside the set changes the slot alone.
    if (EquipmentInventory* inv = EquipmentInventory::instance; inv && num >= 0 && num < EquipmentInventory::slotCount)
        inv->equipments[static_cast<size_t>(num)] = std::dynamic_pointer_cast<Equipment>(copy);
    // The slot's counter is its equipped-set index here, not a count.
    DefaultSlot::GetItem(std::move(copy));
}

void EquipedSlot::RefreshUI() {
    DefaultSlot::RefreshUI();
    const auto* piece = dynamic_cast<const Equipment*>(item.get());
    // Must follow the base drawing, which blanks this text for equipment.
    if (numText) numText->text = piece ? "LV." + std::to_string(piece->upgradeNumber) : std::string();
    EquipmentSlot::SizeIcon(*this, piece, 1.0f);
    EquipmentSlot::ShowPotentialBadge(*this, piece);
    if (GameObject* mark = emptyMark.Get()) mark->SetActive(!piece);
}

void EquipedSlot::ClickedSlot() {
    if (InventoryMyInfo* info = myInfo.Get(); info && hasItem) info->ChangeInfoEquiped(this);
}

std::string EquipedSlot::SlotName(int slot) {
    static const char* const kNames[] = {"머리", "몸통", "무기", "목걸이", "반지", "반지"};
    return slot >= 0 && slot < 6 ? kNames[slot] : "";
}
