#pragma once
// The equipment pieces the player owns and the equipped set. A lobby component in the game; for now a plain
// object: construct it and call Start() when the lobby is created (it becomes `instance`), and call
// UpdateRepair(dt) every frame while a repair runs.
//
// The equipped set is six slots: 0 head, 1 body, 2 weapon, 3 necklace, 4 ring, 5 second ring; a null slot
// is empty. Pieces in `items` are owned but not worn.

#include "equipment/Equipment.h"
#include "equipment/DefaultInventory.h"

#include <memory>
#include <vector>

class EquipmentInventory : public DefaultInventory<EquipmentInventory> {
public:
    static constexpr int slotCount = 6;
    // The live inventory: the first one started. Null while none exists.
    static EquipmentInventory* instance;

    EquipmentInventory();
    ~EquipmentInventory() override;
    EquipmentInventory(const EquipmentInventory&) = delete;
    EquipmentInventory& operator=(const EquipmentInventory&) = delete;

    std::vector<std::shared_ptr<Equipment>> equipments;

    // Becomes `instance` if none is set, loads the list ("equipmentSlots") and the equipped set
    // ("equipedData"; six empty slots when absent) from "Data/equipment_Inven.es3".
    void Start() override;

    using DefaultInventory::AddItem;
    // Appends the piece with one more count.
    void AddItem(std::shared_ptr<Item> itemToAdd);
    // A new piece of that template; an empty entry when the catalogue has none.
    void AddItem(int type, int id);
    void AddItem(int type, int id, int num);

    // The equipped set, then the list. False when either save failed.
    bool SaveInventory() override;
    // The equipped set alone.
    bool SaveEquiped();
    // Empties the list and the equipped set and deletes the whole save file.
    void ClearAllItem() override;

    // Starts the repair of every piece (equipped first, then the list), one piece every 0.05 s, with a
    // countdown in the alert dialog. A request while a repair runs is ignored.
    void RepairEquipmentAll();
    bool IsRepairing() const { return repair_.running; }
    // Advances the repair by `seconds`; at most one piece per call, like a routine resumed once per frame.
    void UpdateRepair(float seconds);
    // Asks first; on confirm re-creates equipped pieces above level 6 whose scroll count went negative and
    // refunds their scrolls.
    void RepairUpgrade();
    // Deletes the old "RepairItem" key of the default file.
    bool DeleteRepairKey();

    static constexpr float repairStep = 0.05f;
    // "아이템 복구 중 {0}초..\n창을 닫아도 유지됩니다" with the whole seconds of `secondsLeft`.
    static std::string RepairMessage(float secondsLeft);

private:
    void RepairStep();

    struct RepairState {
        bool running = false;
        std::vector<std::shared_ptr<Equipment>> pieces;  // snapshot: slots first (null = empty), then the list
        size_t next = 0;
        float secondsLeft = 0;
        float wait = 0;
    } repair_;
};
