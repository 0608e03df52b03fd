#pragma once
// One piece in the inventory list: its icon in the frame of its rank, "LV." and its level, the potential
// badge, and an arrow that says whether wearing it would raise (green ▲) or lower (red ▼) the main number
// of the slot it would go to. A tap opens the piece's detail panel. The crafting lists reuse the drawing
// (ProductSlot, ProductSelectSlot).
//
// The icon rectangles (rectTrans, blurRectTrans) are 100 x 100 for a weapon and 80 x 80 for the other
// kinds, in units of `iconUnit` canvas pixels.

#include "inventory/DefaultSlot.h"

class Equipment;
class InventoryUI;

class EquipmentSlot : public DefaultSlot {
public:
    static constexpr float weaponIconSize = 100.0f;
    static constexpr float iconSize = 80.0f;

    float iconUnit = 1.0f;           // canvas pixels per icon-size unit
    bool showCompare = true;         // draw the arrow against the worn piece
    Ref<Text> compareText;           // "▲" / "▼"
    Ref<InventoryUI> inventory;      // the list that owns the slot (its tap opens the detail panel there)

    // The base drawing, then the level, the icon size of the kind, the potential badge and the arrow.
    void RefreshUI() override;
    // The detail panel of the piece (not equipped).
    void ClickedSlot() override;

    // The piece shown, or null (a slot of another kind of item, or empty).
    Equipment* Piece() const;

    // The potential badge of `piece` on `slot`'s rankImage: InventoryManager's rankImages[potentialType]
    // (rankImages[0] while the potential is locked), hidden for a piece without a potential tier.
    static void ShowPotentialBadge(DefaultSlot& slot, const Equipment* piece);
    // Sizes the icon rectangles of `slot` for `piece`'s kind.
    static void SizeIcon(DefaultSlot& slot, const Equipment* piece, float unit);
};
