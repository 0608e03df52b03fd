#pragma once
// The slot templates of the equipment screens: a square element with the frame tinted by the item's rank
// (a sliced "Images/UI/Slot_0"), the item's picture with its glow, the level or count, the potential badge
// and the press highlight, and an engine Button that runs the slot's ClickedSlot (so a tap and the
// keyboard reach it alike). Each builder returns a Prefab for GameObject::Instantiate or builds into an
// object directly.

#include "platform/core/GameObject.h"

#include <string>

class DefaultSlot;
class EquipedSlot;
class EquipmentSlot;
class MaterialSlot;
class ProductSelectSlot;
class ProductSlot;
class Transform;

class SlotViews {
public:
    // Canvas pixels of one list cell.
    static constexpr float kListCell = 180.0f;

    // The parts every slot has, wired into `slot` (which is on `go`). `size` is the side in canvas pixels.
    // A slot that only shows (the detail panel's) gets no button.
    static void Dress(GameObject& go, DefaultSlot& slot, float size, bool clickable = true);

    static Prefab EquipmentSlotPrefab(float size = kListCell);
    static Prefab MaterialSlotPrefab(float size);
    static Prefab ProductSlotPrefab(float size = kListCell);
    // A chosen piece of crafting; `role` ("기본", "재료", ...) shows while it is empty.
    static Prefab ProductSelectSlotPrefab(float size, std::string role = {});

    // Built at once under `parent`, centred at `position` of `anchor`.
    static EquipedSlot* MakeEquipedSlot(Transform* parent, Vector2 anchor, Vector2 position, float size, int slot);
    // A slot that only shows its item.
    static EquipmentSlot* MakeEquipmentSlot(Transform* parent, Vector2 anchor, Vector2 position, float size);
    static ProductSelectSlot* MakeProductSelectSlot(Transform* parent, Vector2 anchor, Vector2 position, float size,
                                                    std::string role);
};
