/*
 * Copies the item's record into the icon's widgets on request, so a changed count stays unseen
 * until UpdateImage runs again, and forwards pointer events to the tooltip hooks held by
 * ItemSelectManager.
 */
#include "run/runitems/ItemImage.h"

#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "equipment/Item.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/StageController.h"

#include <string>

namespace {
// The tooltip follows the pause: during play a touch on the strip is a touch meant for the joystick.
bool Paused() {
    const StageController* stage = StageController::instance.Get();
    return stage && stage->isPause;
}
ItemSelectManager::ItemTooltip* Tooltip() {
    ItemSelectManager* m = ItemSelectManager::instance.Get();
    return m ? &m->itemTooltip : nullptr;
}
}  // namespace

void ItemImage::UpdateImage() {
    if (!item) return;
    // An item without a sprite name keeps the picture already set.
    if (itemImage && !item->sprite.empty()) itemImage->sprite = SpriteFactory::Get(item->sprite);
    if (glowImage) glowImage->color = ItemSelectManager::RankColorOf(item->itemRank);
    if (itemText) itemText->text = std::to_string(item->num);
}

void ItemImage::OnPointerEnter(PointerEventData&) {
    if (!Paused() || !item) return;
    // An unconnected hook is an empty std::function, and calling one would throw.
    if (auto* t = Tooltip(); t && t->open) t->open(*item);
}

void ItemImage::OnDrag(PointerEventData& e) {
    if (!Paused()) return;
    if (auto* t = Tooltip(); t && t->move) t->move(e.position);
}

void ItemImage::OnPointerExit(PointerEventData&) {
    // No pause check, so a tooltip opened during the pause still closes if play has resumed.
    if (auto* t = Tooltip(); t && t->close) t->close();
}
