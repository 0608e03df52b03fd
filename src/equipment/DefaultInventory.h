#pragma once
// The base of both persistent inventories: an ordered list of item records saved under one key of one save
// file. Generic over the concrete inventory so GetInstance can return it.
//
// Every change saves at once. Entries are shared records: AddItem keeps the very record it is given, so the
// caller must not hand the same record to two inventories.

#include "equipment/DataManager.h"
#include "equipment/SaveGroup.h"
#include "equipment/SaveLayout.h"
#include "platform/store/SaveStore.h"
#include "equipment/Item.h"

#include <memory>
#include <string>
#include <vector>

template <class T>
class DefaultInventory {
public:
    virtual ~DefaultInventory() = default;

    // The entries in insertion order. Null entries can occur (a failed catalogue fetch); start-up drops the
    // first one.
    std::vector<std::shared_ptr<Item>> items;
    std::string invenSlotCode;  // save key of `items`
    std::string filePathCode;   // save file of `items`

    // Start-up: becomes the instance, sets the codes and loads. Call once when the lobby is created.
    virtual void Start() = 0;
    virtual T* GetInstance() const { return T::instance; }
    // Appends `itemToAdd` itself (no copy), adds `num` to its count and saves. A null record is appended as
    // an empty entry.
    virtual void AddItem(std::shared_ptr<Item> itemToAdd, int num) {
        if (itemToAdd) itemToAdd->AddItem(num);
        items.push_back(std::move(itemToAdd));
        SaveInventory();
    }
    // Saves `items` under invenSlotCode in filePathCode (held back inside a SaveGroup). False when the store
    // refused (logged by the store).
    virtual bool SaveInventory() {
        return SaveGroup::Save(&items, [this] { return SaveLayout::SaveItemList(invenSlotCode, filePathCode, items); });
    }
    // Empties the list and deletes its key and then its whole save file.
    virtual void ClearAllItem() {
        items.clear();
        SaveStore::Get().DeleteKey(invenSlotCode, filePathCode);
        SaveStore::Get().DeleteFile(filePathCode);
    }

    // `num` of the first entry with that id; 0 when there is none.
    int SearchItemById(int id) const {
        for (const auto& item : items)
            if (item && item->id == id) return item->num;
        return 0;
    }
    // Removes that very record (compared by identity) and saves. A record not in the list changes nothing
    // and saves nothing.
    void DeleteItem(const Item* tem) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->get() == tem && tem) {
                items.erase(it);
                SaveInventory();
                return;
            }
        }
    }

protected:
    // The shared part of start-up: the stored list (empty when absent or corrupt), each entry's image
    // replaced by the catalogue's, and the first empty entry dropped. The image pass stops at that entry,
    // so entries after it keep their stored image until the next start-up.
    void LoadItems(SaveLayout::ListKind kind) {
        items = SaveLayout::LoadItemList(invenSlotCode, filePathCode, kind);
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (!*it) {
                items.erase(it);
                break;
            }
            (*it)->sprite = DataManager::GetImage(it->get());
        }
    }
};
