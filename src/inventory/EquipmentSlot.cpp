/*
 * Draws a piece of equipment on top of the base slot: level, icon size, potential badge and the
 * arrow against the worn set. The badge and size helpers are static and take any DefaultSlot,
 * which lets the equipped slots use them as well. A click hands the slot to the owning
 * InventoryUI.
 */
#include "inventory/EquipmentSlot.h"

#include "equipment/Equipment.h"
#include "inventory/EquipCompare.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryUI.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
const Color kUp = Color::Rgb8(88, 224, 112);
const Color kDown = Color::Rgb8(255, 84, 84);
}  // namespace

Equipment* EquipmentSlot::Piece() const { return dynamic_cast<Equipment*>(item.get()); }

void EquipmentSlot::RefreshUI() {
    DefaultSlot::RefreshUI();
    const Equipment* piece = Piece();
    if (numText) numText->text = piece ? "LV." + std::to_string(piece->upgradeNumber) : std::string();
    SizeIcon(*this, piece, iconUnit);
    ShowPotentialBadge(*this, piece);
    if (Text* t = compareText.Get()) {
        t->text.clear();
        const EquipmentInventory* inv = EquipmentInventory::instance;
        if (showCompare && piece && inv) {
            // The result depends on the equipped set at this moment, so the arrow goes stale when
            // the set changes until the slot is redrawn. An equal piece gets an empty text, so its
            // colour does not show.
            const int sign = EquipCompare::AgainstWorn(*piece, inv->equipments);
            t->text = sign > 0 ? "▲" : (sign < 0 ? "▼" : "");
            t->color = sign > 0 ? kUp : kDown;
        }
    }
}

void EquipmentSlot::ClickedSlot() {
    if (InventoryUI* ui = inventory.Get(); ui && hasItem) ui->OpenItem(this, false);
}

void EquipmentSlot::ShowPotentialBadge(DefaultSlot& slot, const Equipment* piece) {
    Image* badge = slot.rankImage.Get();
    if (!badge) return;
    const bool show = piece && piece->potentialType > 0;
    // Hidden first, so each early return below leaves no badge from the piece shown before.
    badge->SetEnabled(false);
    if (!show) return;
    const std::vector<std::string>* images = InventoryManager::instance ? &InventoryManager::instance->rankImages : nullptr;
    // A piece with potentialType 3 takes rankImages[3], or rankImages[0] while locked. A locked
    // piece with potentialType 0 has already returned above and shows no lock.
    const int index = piece->isLockPotential ? 0 : piece->potentialType;
    if (!images || index < 0 || index >= static_cast<int>(images->size())) return;
    badge->sprite = SpriteFactory::Get((*images)[static_cast<size_t>(index)]);
    badge->SetEnabled(badge->sprite != nullptr);
}

void EquipmentSlot::SizeIcon(DefaultSlot& slot, const Equipment* piece, float unit) {
    if (!piece) return;
    // With a unit of 1.5 a weapon's icon is 150 on each side and another kind's is 120. An empty
    // slot keeps the size it last had.
    const float side = (piece->armorType == static_cast<int>(ArmorType::Weapon) ? weaponIconSize : iconSize) * unit;
    for (const Ref<RectTransform>& r : {slot.rectTrans, slot.blurRectTrans})
        if (RectTransform* rt = r.Get()) rt->SetSize({side, side});
}
