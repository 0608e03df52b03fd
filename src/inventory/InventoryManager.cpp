#include "inventory/InventoryManager.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "platform/core/Log.h"
#include "equipment/RunItemData.h"

InventoryManager* InventoryManager::instance = nullptr;
InventoryManager::ViewHooks& InventoryManager::view = InventoryView::Get();

InventoryManager::InventoryManager() {
    // The records below the lobby reach the lobby's inventory of the moment through these.
    ProgressHooks& hooks = ProgressHooks::Get();
    hooks.lobbyAbilityItems = []() -> const std::vector<std::shared_ptr<Item>>* {
        return instance ? &instance->ingameAbilityItems : nullptr;
    };
    hooks.lobbyRunItem = [](bool ability, int id) -> std::shared_ptr<Item> {
        return instance ? instance->GetIngameItemData(ability, id) : nullptr;
    };
    hooks.showRewards = [](const std::vector<std::shared_ptr<Item>>& items) {
        if (instance) instance->ShowItem(items);
    };
}

InventoryManager::~InventoryManager() {
    if (instance == this) instance = nullptr;
}

void InventoryManager::Start() {
    if (!instance) instance = this;
    ingameStatItems = RunItemData::MakeStatItems();
    ingameAbilityItems = RunItemData::MakeAbilityItems();
}

std::shared_ptr<Item> InventoryManager::GetIngameItemData(bool ability, int id) const {
    for (const auto& item : ability ? ingameAbilityItems : ingameStatItems)
        if (item && item->id == id) return item;
    return nullptr;
}

void InventoryManager::GetNewbieKit() {
    EquipmentInventory* inv = EquipmentInventory::instance;
    if (!inv) {
        LogWarn("GetNewbieKit: no equipment inventory");
        return;
    }
    for (int slot : {2, 1, 0}) inv->equipments[slot] = DataManager::FetchEquipmentByRankAndType(slot, 0);
    if (view.refreshEquipped) view.refreshEquipped();
    DataManager::playerData.GetAllStat();
    if (view.refreshCharacter) view.refreshCharacter();
    inv->SaveInventory();
}

void InventoryManager::ShowItem(const std::vector<std::shared_ptr<Item>>& tems) {
    itemListOkBtnShown = false;
    itemInfoPanels.clear();
    ++showCount;

    for (const auto& tem : tems) {
        if (!tem) continue;
        const bool isEquipment = dynamic_cast<const Equipment*>(tem.get()) != nullptr;
        bool merged = false;
        if (!isEquipment) {
            for (auto& entry : itemInfoPanels) {
                // Equipment entries never take a merge: a body piece (sort 1) with the id of a material would
                // otherwise swallow the material's count.
                if (dynamic_cast<const Equipment*>(entry.item.get())) continue;
                if (entry.item->id == tem->id && entry.item->GetSort() == tem->GetSort()) {
                    entry.item->AddItem(tem->num);
                    merged = true;
                    break;
                }
            }
        }
        if (!merged) itemInfoPanels.push_back({tem, false});
    }

    revealing_ = true;
    nextReveal_ = 0;
    RevealNext();
    // Opened once the list is filled, so whatever draws it on opening sees the new entries.
    if (!rewardPanel.toggle) rewardPanel.OnToggle();
}

void InventoryManager::RevealNext() {
    if (nextReveal_ < itemInfoPanels.size()) {
        itemInfoPanels[nextReveal_++].shown = true;
        revealWait_ = revealInterval;
        return;
    }
    revealing_ = false;
    itemListOkBtnShown = true;
}

void InventoryManager::UpdateReveal(float realSeconds) {
    if (!revealing_) return;
    revealWait_ -= realSeconds;
    // Within a microsecond counts as over: frame times that add up to the wait on paper (0.1 + 0.05) can
    // miss it by a float rounding step.
    if (revealWait_ > 1e-6f) return;
    RevealNext();
}
