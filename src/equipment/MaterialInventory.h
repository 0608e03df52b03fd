#pragma once
// The material stacks: at most one stack per material id, its count in `num`. A lobby component in the game;
// for now a plain object: construct it and call Start() when the lobby is created (it becomes `instance`).

#include "equipment/DefaultInventory.h"
#include "equipment/Material_Item.h"

class MaterialInventory : public DefaultInventory<MaterialInventory> {
public:
    static MaterialInventory* instance;

    MaterialInventory();
    ~MaterialInventory() override;
    MaterialInventory(const MaterialInventory&) = delete;
    MaterialInventory& operator=(const MaterialInventory&) = delete;

    // Becomes `instance` if none is set and loads "materialSlots" from "Data/material_Inven.es3".
    void Start() override;

    // Adds to the stack of the record's id (the record itself is not kept).
    void AddItem(std::shared_ptr<Item> itemToAdd, int num) override;
    // Adds `num` (negative takes away) to the stack of `id`, making a stack of 0 first when there is none,
    // and saves. A stack that reaches 0 stays. An id the catalogue does not know adds nothing (logged).
    void AddItem(int id, int num);
    // Every stack with a negative count is set to 0; saves.
    void RepairItemAll();
};
