/*
 * Runs the crafting screen: fusing three alike pieces into one, dismantling pieces for scrolls and
 * gold, and rerolling a piece's special skills. `status` selects the mode, and a picked piece goes
 * through AddItem to RealAddItem, which moves it from the list to a choice slot of that mode;
 * RemoveItem takes it back. Choosing changes only the slots: the piece stays in the equipment
 * inventory until Fusion or DestroyItem removes it. RefreshInventory rebuilds the list without the
 * chosen pieces, so choice slots must be emptied before it runs if their pieces are to reappear.
 */
#include "inventory/ProductManager.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveGroup.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryUI.h"
#include "equipment/MaterialInventory.h"
#include "equipment/Material_Item.h"
#include "inventory/ProductSelectSlot.h"
#include "inventory/ProductSlot.h"
#include "inventory/ResultPanel.h"
#include "inventory/SlotOrder.h"
#include "inventory/UpgradeCost.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AlertManager.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"

#include <algorithm>
#include <cmath>

ProductManager* ProductManager::instance = nullptr;

namespace {
constexpr const char* kHintFusion = "합성할 장비를 선택하세요";
constexpr const char* kHintMaterial = "재료로 사용할 같은 유형의 장비를 선택해주세요";
constexpr const char* kHintFuse = "장비 합성 버튼을 눌러주세요!";
constexpr const char* kHintDestroy = "신비 이하의 장비만 분해하여 재료를 획득합니다";
constexpr const char* kHintRefund = "분해 시 강화비용의 80%를 돌려받습니다";
constexpr const char* kHintConvert = "변환 시킬 장비를 선택해주세요";
constexpr const char* kHintReroll = "모든 특수효과를 재설정합니다";

void Show(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void Alert(const char* text) {
    if (AlertManager::instance) AlertManager::instance->OnToggleAlert(text);
}
// Null for a missing slot, an empty one, or an item that is not equipment.
Equipment* PieceOf(const ProductSelectSlot* slot) {
    return slot ? dynamic_cast<Equipment*>(slot->item.get()) : nullptr;
}
// Compares addresses, not contents, so two pieces with equal statistics are still told apart.
bool InInventory(const Item* piece) {
    const EquipmentInventory* inv = EquipmentInventory::instance;
    if (!inv || !piece) return false;
    return std::any_of(inv->items.begin(), inv->items.end(), [piece](const auto& i) { return i.get() == piece; });
}
}  // namespace

ProductManager::DestroyReward ProductManager::GetDestroyReward(const Equipment& piece) {
    DestroyReward r;
    const int rank = piece.itemRank;
    const float e = rank == 0 ? 1.0f : 0.0f;
    // Doubles with each rank, except that rank 0 is lifted to the value of rank 1: ranks 0, 1, 2
    // and 3 give 2, 2, 4 and 8.
    const float base = e + std::ldexp(1.0f, rank);
    r.scrollId = UpgradeCost::ScrollIdOf(piece.armorType);
    // Rank 2 with scrollNum 10 and usedMoney 1000 gives 4 * 2 + 8 = 16 scrolls and 2000 + 800 =
    // 2800 gold. The cast drops a fraction of a scroll, while gold keeps its fraction.
    r.scrolls = static_cast<int>(base * 2.0f + static_cast<float>(piece.scrollNum) * 0.8f);
    r.gold = base * 500.0f + piece.usedMoney * 0.8f;
    return r;
}

void ProductManager::Start() {
    instance = this;
    // Picks go straight to a choice slot, without the detail panel in between.
    oneTouch = true;
    if (AudioController* audio = AudioController::instance.Get(); audio && audio->currentBgm != 0) audio->PlayBGM(0);
}

void ProductManager::OnDestroy() {
    // The test keeps an older screen's destruction from unregistering a newer one that has already
    // started.
    if (instance == this) instance = nullptr;
}

// Text and refusal flag are kept even without a text object. RealAddItem reads the flag later to
// decide whether a red message has to be replaced.
void ProductManager::SetHint(std::string text, bool refusal) {
    hint = std::move(text);
    hintIsRefusal = refusal;
    if (Text* t = infoText.Get()) {
        t->text = hint;
        t->color = refusal ? Color::Rgb8(255, 120, 110) : Color::white();
    }
}

void ProductManager::ResetModeHint() {
    switch (status) {
        case ProductState::Fusion: SetHint(kHintFusion); break;
        case ProductState::Destroy: SetHint(kHintDestroy); break;
        case ProductState::Convert: SetHint(kHintConvert); break;
    }
}

void ProductManager::OpenFusion() {
    if (!panel.toggle) panel.OnToggle();
    RefreshInventory();
    // Starts in fusion mode with every choice emptied, whatever mode the screen was left in.
    ChangeMode(0);
}

void ProductManager::ChangeMode(int num) {
    // A number out of range lands on the nearest mode: 5 becomes 2 and -1 becomes 0.
    status = static_cast<ProductState>(std::clamp(num, 0, 2));
    Show(convertPanel, false);
    Show(fusionPanel, false);
    Show(destroySortBtn, false);
    switch (status) {
        case ProductState::Fusion: Show(fusionPanel, true); break;
        case ProductState::Destroy: Show(destroySortBtn, true); break;
        case ProductState::Convert: Show(convertPanel, true); break;
    }
    ResetModeHint();
    // Must come before RefreshInventory below: the list leaves out whatever IsChosen still finds,
    // so the pieces would otherwise be missing from it.
    ReturnAllChosen();
    Show(fusionBtn, false);
    Show(destroyBtn, false);
    RefreshInventory();
    ShowConvertCost();
    ShowDestroyReward();
}

// Empties the choice slots without putting the pieces back in the list; the caller has to rebuild
// it. The fusion and conversion slots are permanent and are just cleared, while dismantling slots
// were made one per piece and are destroyed.
void ProductManager::ReturnAllChosen() {
    for (const Ref<ProductSelectSlot>& s : topSlots)
        if (s) s->ClearItem();
    if (ProductSelectSlot* s = convertSlot.Get()) s->ClearItem();
    Show(convertBtn, false);
    Show(convertResultObject, false);
    for (const Ref<ProductSelectSlot>& s : destroySlots)
        if (s) GameObject::Destroy(s->gameObject());
    destroySlots.clear();
}

// Looks through the slots of all three modes, not just the current one.
bool ProductManager::IsChosen(const Item* piece) const {
    if (!piece) return false;
    for (const Ref<ProductSelectSlot>& s : topSlots)
        if (s && s->item.get() == piece) return true;
    for (const Ref<ProductSelectSlot>& s : destroySlots)
        if (s && s->item.get() == piece) return true;
    return convertSlot && convertSlot->item.get() == piece;
}

// Null when the template or the parent is unset, or when the template makes no ProductSlot. The
// callers then leave the piece out of the list.
ProductSlot* ProductManager::MakeListSlot(const std::shared_ptr<Item>& piece, int id, bool worn) {
    if (!slotObject || !myParent) return nullptr;
    GameObject* go = GameObject::Instantiate(slotObject, {}, &myParent->transform());
    auto* slot = go ? go->GetComponent<ProductSlot>() : nullptr;
    if (!slot) {
        LogWarn("ProductManager: the list's slot template makes no ProductSlot");
        return nullptr;
    }
    slot->id = id;
    slot->worn = worn;
    slot->GetItem(piece);
    return slot;
}

void ProductManager::RefreshInventory() {
    for (const Ref<ProductSlot>& s : equipmentSlots)
        if (s) GameObject::Destroy(s->gameObject());
    for (const Ref<ProductSlot>& s : wornSlots)
        if (s) GameObject::Destroy(s->gameObject());
    equipmentSlots.clear();
    wornSlots.clear();
    const EquipmentInventory* inv = EquipmentInventory::instance;
    // The old slots are already gone at this point, so without an inventory the list ends up
    // empty.
    if (!inv) return;
    for (size_t i = 0; i < inv->items.size(); ++i) {
        const std::shared_ptr<Item>& piece = inv->items[i];
        // Skipped entries still advance `i`, so each id is the piece's index in the inventory and
        // not its place in this list.
        if (!piece || IsChosen(piece.get())) continue;
        if (ProductSlot* slot = MakeListSlot(piece, static_cast<int>(i), false)) equipmentSlots.emplace_back(slot);
    }
    for (size_t k = 0; k < inv->equipments.size(); ++k) {
        if (!inv->equipments[k]) continue;
        // Worn pieces get negative ids, which cannot collide with an inventory index: slot 0 is
        // -1, slot 3 is -4.
        if (ProductSlot* slot = MakeListSlot(inv->equipments[k], -1 - static_cast<int>(k), true)) wornSlots.emplace_back(slot);
    }
    SortList();
}

void ProductManager::SortList() {
    // By kind and template (rings first, heads last); the worn pieces lead, in slot order. Named by their
    // place ("Product1" first, the worn ones "Worn1"...), for scripts and tools.
    int at = 0;
    int worn = 0;
    for (const Ref<ProductSlot>& s : wornSlots) {
        if (!s) continue;
        s->transform().SetSiblingIndex(at++);
        s->gameObject()->name = "Worn" + std::to_string(++worn);
    }
    // The name counter starts afresh while `at` runs on from the worn pieces. With two worn, the
    // first list piece gets sibling index 2 and the name "Product1".
    int place = 0;
    for (ProductSlot* slot : SlotOrder::SlotsByKey(equipmentSlots, SlotOrder::KindKey)) {
        slot->transform().SetSiblingIndex(at++);
        slot->gameObject()->name = "Product" + std::to_string(++place);
    }
}

// Searches the unworn list alone. RealAddItem relies on this: a worn piece is not found here and
// so cannot be chosen. A slot whose object is already marked destroyed does not count either.
ProductSlot* ProductManager::FindListSlot(const std::shared_ptr<Item>& piece) const {
    for (const Ref<ProductSlot>& s : equipmentSlots)
        if (s && s->item == piece && !s->gameObject()->IsDestroyed()) return s.Get();
    return nullptr;
}

void ProductManager::DropListSlot(ProductSlot* slot) {
    if (!slot) return;
    // Taken out of the list before its object is destroyed, so SortList does not place it again.
    // Callers must not use the slot after this call.
    std::erase_if(equipmentSlots, [slot](const Ref<ProductSlot>& s) { return s.Get() == slot; });
    GameObject::Destroy(slot->gameObject());
    SortList();  // the places (and names) of the others move up
}

void ProductManager::ReturnToList(const std::shared_ptr<Item>& piece, int id) {
    // A piece that already has a list slot is left alone, so returning it twice makes no
    // duplicate.
    if (!piece || FindListSlot(piece)) return;
    if (ProductSlot* slot = MakeListSlot(piece, id, false)) equipmentSlots.emplace_back(slot);
    SortList();
}

void ProductManager::AddItem(std::shared_ptr<Item> tem, int ids) {
    if (!tem) return;
    // The pick is kept in these two members because RealAddItem takes no arguments. When oneTouch
    // is off, the detail panel opens first and the pick waits here.
    oneTouchSelectItem = std::move(tem);
    oneTouchSelectId = ids;
    if (oneTouch) {
        RealAddItem();
    } else if (InventoryUI* ui = inventory.Get()) {
        ui->OpenOneTouch(oneTouchSelectItem);
    }
}

void ProductManager::RefuseWorn() { SetHint("착용 중인 장비는 쓸 수 없습니다. 인벤토리에서 먼저 해제해주세요", true); }

// Moves the remembered piece from the list to a choice slot of the current mode. A refused piece
// stays in the list: the checks come before any change, and their early returns skip the cost and
// reward refresh at the end, since nothing has changed.
void ProductManager::RealAddItem() {
    // A copy of its own, so the piece stays in hand while its list slot is dropped.
    const std::shared_ptr<Item> tem = oneTouchSelectItem;
    const auto piece = std::dynamic_pointer_cast<Equipment>(tem);
    if (!piece) return;
    ProductSlot* listSlot = FindListSlot(tem);
    if (!listSlot || !InInventory(piece.get())) {
        // Only a list slot can be chosen: a piece already chosen, or gone meanwhile, is not chosen twice.
        return;
    }
    const int id = oneTouchSelectId;

    switch (status) {
        case ProductState::Fusion: {
            if (piece->itemRank > kHighestCraftRank) {
                SetHint("전설 이상의 장비는 합성할 수 없습니다", true);
                return;
            }
            ProductSelectSlot* base = topSlots[0].Get();
            if (!base) return;
            // The first piece becomes the base, and the materials after it must match its sort and
            // rank.
            if (!base->hasItem) {
                base->id = id;
                base->GetItem(tem);
                DropListSlot(listSlot);
                SetHint(kHintMaterial);
                break;
            }
            // An empty or non-equipment base also ends in the refusal, as there is nothing to
            // match against.
            const Equipment* b = PieceOf(base);
            if (!b || piece->GetSort() != b->GetSort()) {
                SetHint("같은 종류의 장비만 재료로 쓸 수 있습니다", true);
                return;
            }
            if (piece->itemRank != b->itemRank) {
                SetHint("같은 등급의 장비만 재료로 쓸 수 있습니다", true);
                return;
            }
            ProductSelectSlot* target = nullptr;
            // Takes the first free material slot, so after the piece in slot 1 is taken back the
            // next pick fills slot 1 even when slot 2 is occupied.
            for (int i : {1, 2})
                if (ProductSelectSlot* s = topSlots[static_cast<size_t>(i)].Get(); s && !s->hasItem) {
                    target = s;
                    break;
                }
            if (!target) {
                SetHint("재료 칸이 모두 찼습니다. 장비 합성 버튼을 눌러주세요", true);
                return;
            }
            target->id = id;
            target->GetItem(tem);
            DropListSlot(listSlot);
            // Asked after the piece is placed, so it turns true with the third piece. Until then
            // the hint keeps asking for material.
            const bool ready = FusionReady();
            SetHint(ready ? kHintFuse : kHintMaterial);
            Show(fusionBtn, ready);
            break;
        }
        case ProductState::Destroy: {
            if (piece->itemRank > kHighestCraftRank) {
                SetHint("신비 이하의 장비만 분해할 수 있습니다", true);
                return;
            }
            if (!destroyObject || !destroyParent) return;
            GameObject* go = GameObject::Instantiate(destroyObject, {}, &destroyParent->transform());
            auto* slot = go ? go->GetComponent<ProductSelectSlot>() : nullptr;
            // Leaving here keeps the piece in the list, since its list slot has not been dropped
            // yet.
            if (!slot) return;
            slot->id = id;
            slot->GetItem(tem);
            go->name = "Dismantle" + std::to_string(destroySlots.size() + 1);
            destroySlots.emplace_back(slot);
            DropListSlot(listSlot);
            Show(destroyBtn, true);
            // An upgraded piece brings up the refund hint. A plain one replaces only a refusal, so
            // the refund hint from an earlier pick stays visible.
            if (piece->upgradeNumber > 0)
                SetHint(kHintRefund);
            else if (hintIsRefusal)
                ResetModeHint();
            break;
        }
        case ProductState::Convert: {
            ProductSelectSlot* slot = convertSlot.Get();
            if (!slot) return;
            if (slot->hasItem) {
                SetHint("변환할 장비는 하나씩만 넣을 수 있습니다", true);
                return;
            }
            if (Image* img = convertResultImage.Get()) {
                // A piece without a picture path of its own gets one from DataManager; if that is
                // empty too, the image is cleared.
                const std::string path = piece->sprite.empty() ? DataManager::GetImage(piece.get()) : piece->sprite;
                img->sprite = path.empty() ? nullptr : SpriteFactory::Get(path);
            }
            Show(convertResultObject, true);
            slot->id = id;
            slot->GetItem(tem);
            DropListSlot(listSlot);
            SetHint(kHintReroll);
            Show(convertBtn, true);
            break;
        }
    }
    ShowConvertCost();
    ShowDestroyReward();
}

void ProductManager::AddDestroySlotByRank(int rank) {
    if (status != ProductState::Destroy) return;
    // Taken from a snapshot in list order: choosing destroys the slots being walked.
    std::vector<ProductSlot*> order;
    // Only the unworn list is walked, so worn pieces are not gathered even when their rank
    // matches.
    for (const Ref<ProductSlot>& s : equipmentSlots)
        if (s && s->item && s->item->itemRank == rank && !s->gameObject()->IsDestroyed()) order.push_back(s.Get());
    // Sorted by place on screen, because equipmentSlots is not kept in that order: ReturnToList
    // appends at its end.
    std::sort(order.begin(), order.end(), [](const ProductSlot* a, const ProductSlot* b) {
        return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
    });
    if (order.empty()) {
        SetHint(Item::RankWord(rank) + " 등급의 장비가 없습니다", true);
        return;
    }
    // The button is the confirmation: the pieces are chosen without asking one by one.
    for (ProductSlot* s : order) {
        // The slot is read before RealAddItem, which drops it. The rest of the snapshot stays
        // valid, since each call drops just the slot of its own piece. A rank above the crafting
        // limit is refused there, so the pieces stay in the list.
        oneTouchSelectItem = s->item;
        oneTouchSelectId = s->id;
        RealAddItem();
    }
}

// Takes a chosen piece back to the list; which slot it sits in decides what else goes with it. An
// empty slot, or one this screen does not hold, is ignored.
void ProductManager::RemoveItem(ProductSelectSlot* slots) {
    if (!slots || !slots->item) return;
    // The materials were picked to match the base, so removing the base returns all three.
    // Removing a material leaves the base and the other material in place.
    if (slots == topSlots[0].Get()) {
        for (const Ref<ProductSelectSlot>& s : topSlots) {
            if (!s || !s->item) continue;
            ReturnToList(s->item, s->id);
            s->ClearItem();
        }
        Show(fusionBtn, false);
        SetHint(kHintFusion);
    } else if (slots == topSlots[1].Get() || slots == topSlots[2].Get()) {
        // The item has to go back before ClearItem: ReturnToList takes a reference to the slot's
        // own pointer and would find it empty afterwards.
        ReturnToList(slots->item, slots->id);
        slots->ClearItem();
        Show(fusionBtn, false);
        SetHint(kHintMaterial);
    } else if (slots == convertSlot.Get()) {
        ReturnToList(slots->item, slots->id);
        slots->ClearItem();
        Show(convertBtn, false);
        Show(convertResultObject, false);
        SetHint(kHintConvert);
    } else {
        const auto it = std::find_if(destroySlots.begin(), destroySlots.end(),
                                     [slots](const Ref<ProductSelectSlot>& s) { return s.Get() == slots; });
        if (it == destroySlots.end()) return;
        ReturnToList(slots->item, slots->id);
        // Erased before its object is destroyed, so the reward totals below no longer count it.
        destroySlots.erase(it);
        slots->item.reset();
        GameObject::Destroy(slots->gameObject());
        if (destroySlots.empty()) {
            SetHint(kHintDestroy);
            Show(destroyBtn, false);
        }
    }
    ShowConvertCost();
    ShowDestroyReward();
}

// A fusion slot that is not set counts as not filled.
bool ProductManager::FusionReady() const {
    for (const Ref<ProductSelectSlot>& s : topSlots)
        if (!s || !s->hasItem) return false;
    return true;
}

int ProductManager::DestroyCount() const {
    int n = 0;
    for (const Ref<ProductSelectSlot>& s : destroySlots) n += s && s->item ? 1 : 0;
    return n;
}

int ProductManager::UpgradedDestroyCount() const {
    int n = 0;
    for (const Ref<ProductSelectSlot>& s : destroySlots)
        if (const Equipment* p = PieceOf(s.Get()); p && p->upgradeNumber > 0) ++n;
    return n;
}

void ProductManager::Fusion() {
    EquipmentInventory* inv = EquipmentInventory::instance;
    // These shared pointers keep the three pieces alive after they leave the inventory and the
    // slots; the result panel is given `base` after its deletion.
    const auto base = topSlots[0] ? std::dynamic_pointer_cast<Equipment>(topSlots[0]->item) : nullptr;
    const auto m1 = topSlots[1] ? std::dynamic_pointer_cast<Equipment>(topSlots[1]->item) : nullptr;
    const auto m2 = topSlots[2] ? std::dynamic_pointer_cast<Equipment>(topSlots[2]->item) : nullptr;
    if (!inv || !base || !m1 || !m2) {
        SetHint("같은 종류, 같은 등급의 장비 3개가 필요합니다", true);
        return;
    }
    if (!InInventory(base.get()) || !InInventory(m1.get()) || !InInventory(m2.get())) {
        // A chosen piece left the inventory meanwhile (worn, or removed elsewhere): start the choice again.
        LogWarn("Fusion: a chosen piece is no longer in the inventory; the choice is reset");
        ChangeMode(0);
        return;
    }
    std::shared_ptr<Equipment> result;
    // The three removals and the new piece are saved as one group.
    SaveGroup::Run([&] {
        // The result is a new piece copied from the base and then raised, so the base itself stays
        // unchanged for the result panel to show beside it.
        result = std::make_shared<Equipment>();
        result->CopyEquipment(*base);
        result->FusionUp(true);
        inv->DeleteItem(base.get());
        inv->DeleteItem(m1.get());
        inv->DeleteItem(m2.get());
        if (ResultPanel* rp = resultPanel.Get()) rp->GetResult(base, result);
        for (const Ref<ProductSelectSlot>& s : topSlots)
            if (s) s->ClearItem();
        // Must precede both refreshes below, or neither list would show the new piece.
        inv->AddItem(result);
        if (InventoryUI* ui = inventory.Get()) ui->RefreshInventory();
        Show(fusionBtn, false);
        RefreshInventory();
    });
    SetHint(kHintFusion);
}

// Pays out and removes the chosen pieces. Without both inventories, or with nothing chosen, it
// leaves everything as it was.
void ProductManager::DestroyItem() {
    EquipmentInventory* inv = EquipmentInventory::instance;
    MaterialInventory* mats = MaterialInventory::instance;
    if (!inv || !mats || DestroyCount() == 0) return;
    SaveGroup::Run([&] {
        destoryItems.clear();
        destroyMoney = 0;
        for (const Ref<ProductSelectSlot>& s : destroySlots) {
            const auto piece = s ? std::dynamic_pointer_cast<Equipment>(s->item) : nullptr;
            // A piece that has left the inventory meanwhile is skipped and pays nothing.
            if (!piece || !InInventory(piece.get())) continue;
            // The same calculation as the preview in ShowDestroyReward, so the two agree.
            const DestroyReward reward = GetDestroyReward(*piece);
            mats->AddItem(reward.scrollId, reward.scrolls);
            if (auto record = DataManager::FetchMaterialById(reward.scrollId)) {
                record->num = reward.scrolls;
                destoryItems.push_back(record);
            }
            destroyMoney += reward.gold;
            inv->DeleteItem(piece.get());
        }
        // Gold is summed over the pieces with its fractions and paid once; the gold record shown
        // below holds whole gold.
        if (GameController* game = GameController::instance) game->GetMoney(destroyMoney);
        if (auto gold = DataManager::FetchMaterialById(Material_Item::Gold)) {
            gold->num = static_cast<int>(destroyMoney);
            destoryItems.push_back(gold);
        }
        if (InventoryManager* manager = InventoryManager::instance) manager->ShowItem(destoryItems);
        if (InventoryUI* ui = inventory.Get()) ui->RefreshInventory();
        for (const Ref<ProductSelectSlot>& s : destroySlots)
            if (s) GameObject::Destroy(s->gameObject());
        // Emptied before RefreshInventory, so a piece skipped above comes back to the list if the
        // inventory still holds it.
        destroySlots.clear();
        Show(destroyBtn, false);
        RefreshInventory();
    });
    SetHint(kHintDestroy);
    ShowDestroyReward();
}

void ProductManager::ConvertItem() {
    EquipmentInventory* inv = EquipmentInventory::instance;
    MaterialInventory* mats = MaterialInventory::instance;
    const auto piece = convertSlot ? std::dynamic_pointer_cast<Equipment>(convertSlot->item) : nullptr;
    if (!piece || !inv || !mats) return;
    // Checked before paying, as there would be nothing to reroll.
    if (piece->specialSkills.empty()) {
        Alert("특수효과가 없습니다");
        return;
    }
    // A return inside the group leaves just the lambda, so this flag tells the code after it
    // whether the reroll took place.
    bool paid = false;
    SaveGroup::Run([&] {
        if (!isConvertDia) {
            // Owning exactly the cost is enough.
            if (mats->SearchItemById(Material_Item::ConversionStone) < kConvertCost) {
                Alert("변환석이 부족합니다");
                return;
            }
            mats->AddItem(Material_Item::ConversionStone, -kConvertCost);
        } else {
            GameController* game = GameController::instance;
            // Checks and pays in one call; when it fails, the reroll is not reached.
            if (!game || !game->UseDiamond(static_cast<float>(kConvertCost))) {
                Alert("다이아가 부족합니다");
                return;
            }
        }
        paid = true;
        piece->RerollSpecialSkillAll();
        // Saved explicitly because the piece is changed in place, with no AddItem or DeleteItem on
        // the equipment inventory.
        inv->SaveInventory();
        if (ResultPanel* rp = resultPanel.Get()) rp->GetResultConvert(piece);
        if (InventoryUI* ui = inventory.Get()) ui->RefreshInventory();
    });
    // The piece stays in the slot and can be rerolled again, so its slot is redrawn instead of
    // cleared.
    if (paid) convertSlot->RefreshUI();
    ShowConvertCost();
}

// Switches between paying with diamonds and with conversion stones; ConvertItem reads the same
// flag when it charges.
void ProductManager::ChangeConvertMode() {
    isConvertDia = !isConvertDia;
    Show(convertDiaImage, isConvertDia);
    Show(convertMatImage, !isConvertDia);
    ShowConvertCost();
}

void ProductManager::ShowConvertCost() {
    Text* t = convertCostText.Get();
    if (!t) return;
    // Diamonds are cut to a whole number, so 12.9 shows as 12. Without a material inventory the
    // stone count is 0.
    const int owned = isConvertDia ? static_cast<int>(DataManager::playerData.diamond)
                                   : (MaterialInventory::instance
                                          ? MaterialInventory::instance->SearchItemById(Material_Item::ConversionStone)
                                          : 0);
    t->text = std::string(isConvertDia ? "다이아 " : "변환석 ") + std::to_string(owned) + " / " +
              std::to_string(kConvertCost);
    // Exactly the cost shows white, matching the stone check in ConvertItem.
    t->color = owned >= kConvertCost ? Color::white() : Color::Rgb8(255, 110, 110);
}

void ProductManager::ShowDestroyReward() {
    Text* t = destroyRewardText.Get();
    if (!t) return;
    int scrolls[4] = {0, 0, 0, 0};
    float gold = 0;
    for (const Ref<ProductSelectSlot>& s : destroySlots) {
        const Equipment* p = PieceOf(s.Get());
        if (!p) continue;
        const DestroyReward r = GetDestroyReward(*p);
        // Totals are kept by scroll id, the same index that picks the name from kScroll below. A
        // rank 0 and a rank 2 piece sharing a scroll, both never upgraded, add up to 4 + 8 = 12
        // scrolls and 1000 + 2000 = 3000 gold.
        scrolls[r.scrollId] += r.scrolls;
        gold += r.gold;
    }
    // Also clears the line after a mode change, since ChangeMode empties the dismantling slots
    // before calling this.
    if (DestroyCount() == 0) {
        t->text.clear();
        return;
    }
    std::string s = std::to_string(DestroyCount()) + "개 분해:";
    static const char* const kScroll[] = {"", "머리·몸통 주문서", "무기 주문서", "장신구 주문서"};
    // Scroll kinds with a total of 0 are left out, while the gold is written in every case.
    for (int i = 1; i <= 3; ++i)
        if (scrolls[i] > 0) s += " " + std::string(kScroll[i]) + " " + std::to_string(scrolls[i]);
    s += "  골드 " + GameController::GetShortText(gold);
    t->text = s;
}
