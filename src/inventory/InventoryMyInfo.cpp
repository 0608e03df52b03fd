/*
 * Moves pieces between the inventory list and the equipped set, and shows the result on the
 * character. Wearing and taking off both change the data inside a SaveGroup, then play a sound and
 * call RefreshCharacImage, which reads the equipped set and the player's statistics. The
 * statistics must therefore be rebuilt before the pictures and texts are refreshed.
 * ChangeInfoEquiped records the selected slot that TakeOffItem later acts on.
 */
#include "inventory/InventoryMyInfo.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveGroup.h"
#include "inventory/EquipCompare.h"
#include "inventory/EquipedSlot.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryUI.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/AudioController.h"

namespace {
void PlaySound(int id) {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(id);
}

void SetPicture(const Ref<Image>& image, const std::string& path) {
    Image* img = image.Get();
    if (!img) return;
    // A path that yields no sprite disables the image, so no picture from the previous piece
    // remains.
    img->sprite = path.empty() ? nullptr : SpriteFactory::Get(path);
    img->SetEnabled(img->sprite != nullptr);
}

void Hide(const Ref<Image>& image) {
    if (image) image->SetEnabled(false);
}
}  // namespace

void InventoryMyInfo::Start() {
    RefreshEquipItem();
    // Needed before the refresh below, whose attack figure and statistics text come from
    // playerData.
    DataManager::playerData.GetAllStat();
    RefreshCharacImage();
}

void InventoryMyInfo::RefreshEquipItem() {
    EquipmentInventory* inv = EquipmentInventory::instance;
    if (!inv) return;
    for (size_t i = 0; i < equiped_slots.size(); ++i) {
        EquipedSlot* slot = equiped_slots[i].Get();
        if (!slot) continue;
        slot->myInfo = Ref<InventoryMyInfo>(this);
        // TakeOffItemAt passes this id on as the equipped-set index, so it has to match the
        // position in the array.
        slot->id = static_cast<int>(i);
        // The worn record itself, not a copy: an upgrade of the piece in the slot is an upgrade of the set.
        if (inv->equipments[i]) slot->DefaultSlot::GetItem(inv->equipments[i]);
        else slot->RefreshUI();
    }
}

void InventoryMyInfo::RefreshCharacImage() {
    const EquipmentInventory* inv = EquipmentInventory::instance;
    const Equipment* head = inv ? inv->equipments[0].get() : nullptr;
    const Equipment* weapon = inv ? inv->equipments[2].get() : nullptr;
    for (const Ref<Image>& img : {headSprite, headSprite2, weaponSprite, weaponSprite2})
        if (img) img->SetEnabled(true);
    if (head) {
        // The helmet on the character comes from head_Images by item id, not from the record's own
        // `sprite` as the weapon does. An id without an entry gives an empty path, which hides
        // both head pictures.
        const auto it = DataManager::head_Images.find(head->id);
        const std::string path = it != DataManager::head_Images.end() ? it->second : std::string();
        SetPicture(headSprite, path);
        SetPicture(headSprite2, path);
    } else {
        Hide(headSprite);
        Hide(headSprite2);
    }
    // Decided from the helmet picture's final state, so it must follow the block above. A worn
    // helmet whose picture could not be found still leaves the bare head visible.
    if (baseHead) baseHead->SetEnabled(!headSprite || !headSprite->enabled());
    if (weapon) {
        const std::string path = weapon->sprite.empty() ? DataManager::GetImage(weapon) : weapon->sprite;
        SetPicture(weaponSprite, path);
        SetPicture(weaponSprite2, path);
    } else {
        Hide(weaponSprite);
        Hide(weaponSprite2);
    }
    RefreshDamage();
    statString = DataManager::playerData.GetStatString();
    if (Text* t = damageText2.Get()) t->text = statString;
}

void InventoryMyInfo::RefreshDamage() {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    damageString = Numbers::FloatToString(static_cast<float>(Numbers::RoundToEven(DataManager::playerData.maxAttackPower)));
    if (Text* t = damageText.Get()) t->text = damageString;
}

bool InventoryMyInfo::Wearing(DefaultSlot* slots) {
    EquipmentInventory* inv = EquipmentInventory::instance;
    const std::shared_ptr<Equipment> piece = slots ? std::dynamic_pointer_cast<Equipment>(slots->item) : nullptr;
    if (!inv || !piece) return false;
    // Valid kinds are 0 to 4, although the set has six entries: a ring is kind 4, and WearSlotFor
    // may send it to slot 4 or 5.
    const int kind = piece->GetSort();
    if (kind < 0 || kind > 4) {
        LogWarn("Wearing: a piece of kind {} has no slot", kind);
        return false;
    }
    const int target = EquipCompare::WearSlotFor(inv->equipments, kind);
    // Held by its own pointer, because filling the target below overwrites the set entry.
    const std::shared_ptr<Equipment> old = inv->equipments[static_cast<size_t>(target)];
    const bool freed = old == nullptr;

    SaveGroup::Run([&] {
        if (EquipedSlot* slot = equiped_slots[static_cast<size_t>(target)].Get()) {
            slot->myInfo = Ref<InventoryMyInfo>(this);
            slot->id = target;
            // Puts a copy of the piece into both the slot and the set. Without a slot object the
            // other branch does the same for the set alone.
            slot->GetItem(piece, target);
        } else {
            inv->equipments[static_cast<size_t>(target)] = std::dynamic_pointer_cast<Equipment>(piece->CopyItem());
        }
        if (old) {
            // The replaced piece takes the worn one's place in the list.
            std::shared_ptr<Item> back = old->CopyItem();
            // The list slot switches to the replaced piece here. From then on `piece` is what
            // keeps the newly worn record alive for the DeleteItem call below.
            slots->GetItem(back);
            inv->DefaultInventory::AddItem(back, 0);
        }
        // Removes the original from the list by its address; the copy made above is the one that
        // stays worn.
        inv->DeleteItem(piece.get());
        // The record's statistics change with the set, in the same save.
        DataManager::playerData.GetAllStat();
        DataManager::playerData.SavePlayer();
    });
    PlaySound(kWearSound);
    slots->RefreshUI();
    RefreshCharacImage();
    return freed;
}

void InventoryMyInfo::TakeOffItem() { TakeOffItemAt(selectedSlot.Get()); }

void InventoryMyInfo::TakeOffItemAt(EquipedSlot* slot) {
    EquipmentInventory* inv = EquipmentInventory::instance;
    if (!slot || !slot->item || !inv) return;
    // Keeps the record alive after ClearItem drops the slot's reference to it.
    const std::shared_ptr<Item> piece = slot->item;
    SaveGroup::Run([&] {
        // The inventory gets the piece before the screen does, because InventoryUI::AddItem looks
        // up its index in the inventory's items.
        inv->AddItem(piece);
        if (InventoryUI* ui = inventory.Get()) ui->AddItem(piece);
        DataManager::playerData.TakeOffEquipment(slot->id);
    });
    // Comes after TakeOffEquipment. It empties the slot's own reference; the set entry is dealt
    // with through playerData.
    slot->ClearItem();
    if (selectedSlot.Get() == slot) selectedSlot = nullptr;
    PlaySound(kTakeOffSound);
    RefreshCharacImage();
}

void InventoryMyInfo::ChangeInfoEquiped(EquipedSlot* slot) {
    if (!slot || !slot->item) return;
    // Remembered for TakeOffItem, which takes no argument. The InventoryUI keeps a selection of
    // its own, set by OpenItem.
    selectedSlot = Ref<EquipedSlot>(slot);
    if (InventoryUI* ui = inventory.Get()) ui->OpenItem(slot, true);
}
