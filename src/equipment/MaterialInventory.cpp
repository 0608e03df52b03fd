/*
 * Keeps the list of material stacks in step with its saved copy. Start chooses the save key and
 * file, then loads the list. Both AddItem forms end in one search by id, which finds the stack or
 * takes a new record from the catalogue, changes its count and saves.
 */
#include "equipment/MaterialInventory.h"

#include "equipment/DataManager.h"
#include "equipment/DataPathManager.h"
#include "equipment/SaveKeys.h"
#include "platform/core/Log.h"

MaterialInventory* MaterialInventory::instance = nullptr;

MaterialInventory::MaterialInventory() = default;

MaterialInventory::~MaterialInventory() {
    // Only the object that holds the pointer clears it, so destroying a second inventory leaves
    // the first registered.
    if (instance == this) instance = nullptr;
}

void MaterialInventory::Start() {
    if (!instance) instance = this;
    invenSlotCode = SaveKeys::materialSlots;
    filePathCode = DataPathManager::material_Inven_FilePath;
    LoadItems(SaveLayout::ListKind::MaterialOnly);
}

void MaterialInventory::AddItem(std::shared_ptr<Item> itemToAdd, int num) {
    if (!itemToAdd) return;
    AddItem(itemToAdd->id, num);
}

void MaterialInventory::AddItem(int id, int num) {
    std::shared_ptr<Item> stack;
    for (const auto& item : items)
        if (item && item->id == id) {
            stack = item;
            break;
        }
    if (!stack) {
        stack = DataManager::FetchMaterialById(id);
        if (!stack) {
            LogWarn("MaterialInventory.AddItem: material {} is not in the catalogue; {} not added", id, num);
            return;
        }
        // The count of the fetched record is dropped, so the new stack holds just what is added
        // below.
        stack->num = 0;
        items.push_back(stack);
    }
    stack->AddItem(num);
    SaveInventory();
}

void MaterialInventory::RepairItemAll() {
    for (const auto& item : items)
        if (item && item->num < 0) item->num = 0;
    SaveInventory();
}
