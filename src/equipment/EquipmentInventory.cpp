#include "equipment/EquipmentInventory.h"

#include "equipment/DataManager.h"
#include "equipment/DataPathManager.h"
#include "equipment/SaveGroup.h"
#include "equipment/SaveKeys.h"
#include "equipment/SaveLayout.h"
#include "equipment/MaterialInventory.h"
#include "equipment/ProgressHooks.h"
#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

EquipmentInventory* EquipmentInventory::instance = nullptr;

EquipmentInventory::EquipmentInventory() : equipments(slotCount) {}

EquipmentInventory::~EquipmentInventory() {
    if (instance == this) instance = nullptr;
}

void EquipmentInventory::Start() {
    if (!instance) instance = this;
    invenSlotCode = SaveKeys::equipmentSlots;
    filePathCode = DataPathManager::equipment_Inven_FilePath;
    LoadItems(SaveLayout::ListKind::EquipmentOnly);
    equipments = SaveLayout::LoadEquipedSet();
}

void EquipmentInventory::AddItem(std::shared_ptr<Item> itemToAdd) { DefaultInventory::AddItem(std::move(itemToAdd), 1); }

void EquipmentInventory::AddItem(int type, int id) { DefaultInventory::AddItem(DataManager::FetchEquipmentById(type, id), 1); }

void EquipmentInventory::AddItem(int type, int id, int num) {
    DefaultInventory::AddItem(DataManager::FetchEquipmentById(type, id), num);
}

bool EquipmentInventory::SaveInventory() {
    const bool equipped = SaveEquiped();
    const bool list = DefaultInventory::SaveInventory();
    return equipped && list;
}

bool EquipmentInventory::SaveEquiped() {
    return SaveGroup::Save(&equipments, [this] { return SaveLayout::SaveEquipedSet(equipments); });
}

void EquipmentInventory::ClearAllItem() {
    // Deleting the file takes the equipped set with it; keep memory in step so the next save does not
    // resurrect pieces the player just deleted.
    equipments.assign(slotCount, nullptr);
    DefaultInventory::ClearAllItem();
}

std::string EquipmentInventory::RepairMessage(float secondsLeft) {
    return "아이템 복구 중 " + std::to_string(static_cast<int>(secondsLeft)) + "초..\n창을 닫아도 유지됩니다";
}

void EquipmentInventory::RepairEquipmentAll() {
    if (repair_.running) return;
    repair_ = RepairState{};
    repair_.running = true;
    // A snapshot: the player may add or wear pieces while the repair runs; the pieces are shared records, so
    // the repair still reaches them wherever they move.
    repair_.pieces.assign(equipments.begin(), equipments.end());
    for (const auto& item : items) repair_.pieces.push_back(std::dynamic_pointer_cast<Equipment>(item));
    repair_.secondsLeft = static_cast<float>(repair_.pieces.size()) * repairStep;
    if (auto& alert = ProgressHooks::Get().alert) alert(RepairMessage(repair_.secondsLeft));
    // Like a routine, the first piece is done at once; the next one after the first wait.
    RepairStep();
}

void EquipmentInventory::RepairStep() {
    if (repair_.next < repair_.pieces.size()) {
        if (const auto& piece = repair_.pieces[repair_.next]) piece->RepairSpecialSkill2();
        ++repair_.next;
        repair_.wait = repairStep;
        return;
    }
    repair_.running = false;
    repair_.pieces.clear();
    if (auto& set = ProgressHooks::Get().setAlertText) set("아이템 복구 완료!");
    if (auto& refresh = InventoryView::Get().refreshInventory) refresh();
    SaveInventory();
}

void EquipmentInventory::UpdateRepair(float seconds) {
    if (!repair_.running) return;
    repair_.wait -= seconds;
    if (repair_.wait > 1e-6f) return;  // see InventoryManager::UpdateReveal
    repair_.secondsLeft -= repairStep;
    if (auto& set = ProgressHooks::Get().setAlertText) set(RepairMessage(repair_.secondsLeft));
    RepairStep();
}

void EquipmentInventory::RepairUpgrade() {
    auto& ask = ProgressHooks::Get().ask;
    const bool asked = ask && ask(
        "반드시 버그가 발생한 장비만 착용 후 확인을 눌러주세요\n", [] {
            // Looked up on confirm: the lobby may have been rebuilt while the question was open.
            EquipmentInventory* self = EquipmentInventory::instance;
            if (!self) return;
            for (auto& piece : self->equipments) {
                if (!piece || piece->upgradeNumber <= 6) continue;
                const int scroll = piece->armorType < 2 ? 1 : (piece->armorType == 2 ? 2 : 3);
                MaterialInventory* materials = MaterialInventory::instance;
                if (!materials || materials->SearchItemById(scroll) >= 0) continue;
                auto fresh = DataManager::FetchEquipmentById(piece->armorType, piece->id);
                if (!fresh) {
                    // Without its template the piece cannot be rebuilt; keep it rather than lose it.
                    LogWarn("RepairUpgrade: template {}/{} is gone; piece kept", piece->armorType, piece->id);
                    continue;
                }
                materials->AddItem(scroll, piece->scrollNum);
                for (int i = 0; i < piece->itemRank; ++i) fresh->FusionUp(false);
                piece = fresh;
            }
            if (auto& refresh = InventoryView::Get().refreshEquipped) refresh();
            if (auto& refresh = InventoryView::Get().refreshInventory) refresh();
            if (auto& alert = ProgressHooks::Get().alert) alert("아이템 복구 완료");
            DataManager::playerData.GetAllStat();
            self->SaveInventory();
        });
    if (!asked) LogWarn("RepairUpgrade: no alert dialog to ask with");
}

bool EquipmentInventory::DeleteRepairKey() { return SaveStore::Get().DeleteKey(SaveKeys::RepairItem); }
