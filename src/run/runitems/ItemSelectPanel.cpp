/*
 * Fills one run-item card and passes the player's choice on. SetItem stores the offered item and
 * SetUI redraws from it, taking the description from InfoFor, which depends on the copies
 * RuneManager counts at that moment. The text is not refreshed when a count changes later, so
 * SetUI has to run again for that.
 */
#include "run/runitems/ItemSelectPanel.h"

#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/player/PlayerController.h"
#include "run/runitems/AbilityCardText.h"
#include "equipment/Item.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/RuneManager.h"

namespace {
void SetText(const Ref<Text>& t, std::string value) {
    if (t) t->text = std::move(value);
}
}  // namespace

std::string ItemSelectPanel::RankName(int rank) {
    static const char* const kNames[] = {"Common", "Rare", "Epic", "Unique", "Legend", "Wonder"};
    if (rank < 0 || rank > 5) return {};
    return kNames[rank];
}

std::string ItemSelectPanel::InfoFor(const Item& tem) {
    // Stat runes stop here, so held copies never change their text and no numbers are added.
    if (tem.isStatus) return tem.info;
    const RuneManager* runes = RuneManager::instance.Get();
    // With no RuneManager the item counts as not held, which selects the first description.
    const int held = runes ? runes->IsHaveItemNum(tem) : 0;
    std::string text = held > 0 ? tem.info2 : tem.info;
    const PlayerController* player = PlayerController::instance.Get();
    const std::string numbers = AbilityCardText::Numbers(tem.id, held, player ? player->playerStatus.skillcool : 1.0f);
    if (!numbers.empty()) text += "\n" + numbers;
    return text;
}

void ItemSelectPanel::SetItem(std::shared_ptr<Item> tem) {
    item = std::move(tem);
    SetUI();
}

void ItemSelectPanel::SetUI() {
    // The icon is left as it was; only the texts are emptied.
    if (!item) {
        SetText(itemName, {});
        SetText(info, {});
        SetText(rank, {});
        SetText(rankWord, {});
        return;
    }
    SetText(itemName, item->item_Name);
    SetText(info, InfoFor(*item));
    if (sprite && !item->sprite.empty()) sprite->sprite = SpriteFactory::Get(item->sprite);
    const std::string hex = ItemSelectManager::ColorCode(ItemSelectManager::RankColorOf(item->itemRank));
    // A rank outside 0 to 5 leaves nothing between the colour tags, since RankName returns an
    // empty string.
    if (rank) rank->text = "<color=" + hex + ">" + RankName(item->itemRank) + "</color>";
    if (rankWord) rankWord->text = "<color=" + hex + ">" + Item::RankWord(item->itemRank) + "</color>";
}

void ItemSelectPanel::SelectItem() {
    if (ItemSelectManager* m = ItemSelectManager::instance.Get()) m->SelectItem(id, false);
}

void ItemSelectPanel::ChangeColor(Color color) {
    for (const auto& img : images)
        if (img) img->color = color;
    if (outline) outline->color = color;
}
