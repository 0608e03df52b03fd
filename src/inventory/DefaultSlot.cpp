/*
 * Draws one item into a slot's pictures and texts and keeps the slot's own counter. The methods
 * that give, use up or clear the item change `item` and `num` first and then call the virtual
 * RefreshUI, so a subclass draws from the final state. CopySlot differs: it changes the data and
 * leaves the drawing to a later RefreshUI. Pointer events drive the press highlight, and Start
 * plays the pop-in when `twinkle` is set.
 */
#include "inventory/DefaultSlot.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "platform/render/SpriteFactory.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "equipment/Item.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"

namespace {
Color RankFrame(int rank) {
    // A rank outside the table gives white instead of an out-of-range read. The tier glow goes
    // through the same lookup.
    if (rank < 0 || rank >= static_cast<int>(DataManager::rank_Color_Code2.size())) return Color::white();
    return DataManager::rank_Color_Code2[static_cast<size_t>(rank)];
}
void Show(const Ref<Image>& image, bool on) {
    if (image) image->SetEnabled(on);
}
}  // namespace

void DefaultSlot::RefreshUI() {
    Show(itemImage, false);
    Show(blurImage, false);
    Show(blurImageColor, false);
    if (panelImage) panelImage->color = Color::white();
    hasItem = item != nullptr;
    if (!item) {
        if (numText) numText->text.clear();
        if (nameText) nameText->text.clear();
        return;
    }
    // The path found is written into the shared record, so whoever else holds the record sees it
    // too, and a non-empty result is not looked up again.
    if (item->sprite.empty()) item->sprite = DataManager::GetImage(item.get());
    if (Image* img = itemImage.Get()) {
        img->sprite = item->sprite.empty() ? nullptr : SpriteFactory::Get(item->sprite);
        img->SetEnabled(img->sprite != nullptr);
    }
    const auto* piece = dynamic_cast<const Equipment*>(item.get());
    if (blurOn && piece && piece->equipmentTier > 0) {
        Color glow = RankFrame(piece->equipmentTier);
        glow.a = 0.5f;
        // The glow reuses the sprite just set on itemImage, so this must stay after the picture is
        // chosen.
        for (const Ref<Image>& b : {blurImage, blurImageColor}) {
            if (Image* img = b.Get()) {
                img->sprite = itemImage ? itemImage->sprite : nullptr;
                img->color = glow;
                img->SetEnabled(true);
            }
        }
    }
    // A piece is never stacked: its count would only read 0. The equipment slots write its level there.
    if (numText) numText->text = piece ? std::string() : GameController::GetShortText(static_cast<float>(item->num));
    if (nameText) nameText->text = item->GetNameString();
    if (panelImage) panelImage->color = RankFrame(item->itemRank);
}

void DefaultSlot::GetItem(std::shared_ptr<Item> e) {
    item = std::move(e);
    RefreshUI();
}

void DefaultSlot::GetItem(std::shared_ptr<Item> e, int count) {
    // Set before the one-argument form, because that form redraws and an override of RefreshUI may
    // read the counter.
    num = count;
    GetItem(std::move(e));
}

void DefaultSlot::CopySlot(const DefaultSlot& slot) {
    id = slot.id;
    num = slot.num;
    lockedSlot = slot.lockedSlot;
    item = slot.item ? slot.item->CopyItem() : nullptr;
    hasItem = item != nullptr;
}

bool DefaultSlot::UseItem(int value) {
    if (num > 0) {
        num -= value;
        // With a counter of 3, a `value` of 1 leaves 2 and goes on to the redraw below; a `value`
        // of 3 leaves 0 and ends here, as ClearItem has already redrawn.
        if (num == 0) {
            ClearItem();
            return false;
        }
    }
    RefreshUI();
    return true;
}

void DefaultSlot::ClearItem() {
    item.reset();
    num = 0;
    RefreshUI();
}

void DefaultSlot::OnPointerDown(PointerEventData&) {
    if (cantTouch) return;
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayButtonOn();
    if (selectedImage) selectedImage->SetEnabled(true);
}

void DefaultSlot::OnPointerExit(PointerEventData&) {
    if (selectedImage) selectedImage->SetEnabled(false);
}

void DefaultSlot::Start() {
    if (!twinkle) return;
    if (twinkObject) twinkObject->SetActive(true);
    // Real time: reward lists pop in on the frozen failure screen too.
    transform().SetLocalScale({4.0f, 4.0f});
    // Shrinks from four times the size to normal in 0.15 seconds, slowly at first and then faster.
    DOScale(transform(), 1.0f, 0.15f).SetEase(Ease::InQuad).SetUpdate(true);
    if (item && item->itemRank > 2)
        if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(9);
}
