/*
 * Keeps the inventory screen's slots in line with the equipment and material inventories, and
 * carries out what the detail panel's buttons ask for. A clicked slot comes in through OpenItem or
 * OpenItemMaterial and becomes `selectedSlot`, which the upgrade and wear actions then read. Those
 * actions change the records inside a SaveGroup first and redraw slots and panel afterwards. After
 * slots are added or rebuilt, ApplyOrder runs before ApplyFilter, because the filter names the
 * slots by their order on screen. `upgrading_` blocks a second upgrade during the first part of
 * the effect.
 */
#include "inventory/InventoryUI.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveGroup.h"
#include "inventory/EquipedSlot.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/InventoryMyInfo.h"
#include "inventory/ItemInfoPanel.h"
#include "equipment/MaterialInventory.h"
#include "inventory/MaterialSlot.h"
#include "inventory/SlotOrder.h"
#include "inventory/UpgradeCost.h"
#include "platform/core/Log.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"

#include <algorithm>

namespace {
// Reward carriers (gold, diamonds, keys, tickets) have ids from here on; they are never stacks to show.
constexpr int kFirstCarrierId = 9000;
// Real seconds between two stages of the upgrade effect. UpgradeFX waits three times, so it runs
// for about 0.6 seconds.
constexpr float kFxStep = 0.2f;

void PlaySound(int id) {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(id);
}

void Show(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

int ScrollsOwned(int scrollId) {
    // Without a material inventory the player counts as owning none.
    return MaterialInventory::instance ? MaterialInventory::instance->SearchItemById(scrollId) : 0;
}

// The centre of an element on the canvas (where the upgrade effects play).
Vector2 CanvasCentre(const Component* c) {
    const RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    // Used when there is no element to measure, so the effect still has a place to play.
    if (!rt) return {540.0f, 960.0f};
    const Rect r = rt->CanvasRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
}  // namespace

int InventoryUI::GetNeedScroll(int upgdradeNum) { return UpgradeCost::GetNeedScroll(upgdradeNum); }
int InventoryUI::GetNeedMoney(int upgdradeNum) { return UpgradeCost::GetNeedMoney(upgdradeNum); }

void InventoryUI::Initial() {
    // New lists: whatever slots exist already (the screen opened before the lists were set up) go.
    for (const Ref<EquipmentSlot>& s : equipmentSlots)
        if (s) GameObject::Destroy(s->gameObject());
    for (const Ref<MaterialSlot>& s : materialSlots)
        if (s) GameObject::Destroy(s->gameObject());
    // With the lists empty, RefreshInventory finds nothing to reuse and builds each slot anew.
    equipmentSlots.clear();
    materialSlots.clear();
    RefreshInventory();
}

// Makes one list slot under `myParent` and fills it, or returns null when the template or parent
// is not set or the template has no EquipmentSlot. The slot is not added to `equipmentSlots`; the
// caller does that.
EquipmentSlot* InventoryUI::MakeSlot(const std::shared_ptr<Item>& item, int id) {
    if (!slotObject || !myParent) return nullptr;
    GameObject* go = GameObject::Instantiate(slotObject, {}, &myParent->transform());
    auto* slot = go ? go->GetComponent<EquipmentSlot>() : nullptr;
    if (!slot) {
        LogWarn("InventoryUI: the list's slot template makes no EquipmentSlot");
        return nullptr;
    }
    // Owner and id are set before GetItem, which already draws the slot.
    slot->inventory = Ref<InventoryUI>(this);
    slot->id = id;
    slot->GetItem(item);
    return slot;
}

// Makes the slots match the inventories. Equipment slots are reused from the front, missing ones
// are made and surplus ones destroyed: with 5 slots and 3 pieces, three are refilled and two go;
// with 8 pieces, three are added. Material slots are destroyed and made again on each call.
void InventoryUI::RefreshInventory() {
    EquipmentInventory* inv = EquipmentInventory::instance;
    MaterialInventory* mats = MaterialInventory::instance;

    // Slots are rebuilt in place: a list of hundreds would otherwise make and destroy hundreds of objects
    // for every change, and the slots are all alike.
    std::erase_if(equipmentSlots, [](const Ref<EquipmentSlot>& s) { return !s || s->gameObject()->IsDestroyed(); });
    size_t used = 0;
    if (inv) {
        for (size_t i = 0; i < inv->items.size(); ++i) {
            const std::shared_ptr<Item>& item = inv->items[i];
            if (!item) continue;
            if (used < equipmentSlots.size()) {
                EquipmentSlot* slot = equipmentSlots[used].Get();
                // The id is the index in the inventory's items, not the slot's position. With
                // items {A, null, B}, B sits in the second slot but has id 2.
                slot->id = static_cast<int>(i);
                slot->GetItem(item);
            } else if (EquipmentSlot* slot = MakeSlot(item, static_cast<int>(i))) {
                equipmentSlots.emplace_back(slot);
            } else {
                // MakeSlot failed because of the template or the parent, which are the same for
                // each piece, so the loop stops here.
                break;
            }
            // Counts the slots that now show a piece. Whatever lies beyond this count is left over
            // from a longer list.
            ++used;
        }
    }
    for (size_t i = used; i < equipmentSlots.size(); ++i) GameObject::Destroy(equipmentSlots[i]->gameObject());
    equipmentSlots.resize(std::min(used, equipmentSlots.size()));

    for (const Ref<MaterialSlot>& s : materialSlots)
        if (s) GameObject::Destroy(s->gameObject());
    materialSlots.clear();
    if (mats) {
        // This removes the carriers from the material inventory itself, not just from the screen.
        // It runs before the loop, so the ids given below are indices into the shortened list.
        std::erase_if(mats->items, [](const std::shared_ptr<Item>& m) { return m && m->id >= kFirstCarrierId; });
        for (size_t i = 0; i < mats->items.size(); ++i) {
            const std::shared_ptr<Item>& stack = mats->items[i];
            if (!stack || !materialSlotObject || !materParent) continue;
            GameObject* go = GameObject::Instantiate(materialSlotObject, {}, &materParent->transform());
            auto* slot = go ? go->GetComponent<MaterialSlot>() : nullptr;
            if (!slot) continue;
            slot->inventory = Ref<InventoryUI>(this);
            slot->id = static_cast<int>(i);
            slot->GetItem(stack);
            go->name = "Stack" + std::to_string(stack->id);
            materialSlots.emplace_back(slot);
        }
    }
    // Order first: ApplyFilter numbers the visible slots by their sibling position.
    ApplyOrder();
    ApplyFilter();
}

// Adds a single slot for a piece without rebuilding the list. The piece should already be in the
// inventory, since the slot's id is its index there; if it is not found, the id is the current
// item count, one past the last index.
void InventoryUI::AddItem(std::shared_ptr<Item> tem) {
    if (!tem) return;
    int index = 0;
    if (EquipmentInventory* inv = EquipmentInventory::instance) {
        const auto it = std::find(inv->items.begin(), inv->items.end(), tem);
        index = static_cast<int>(it != inv->items.end() ? it - inv->items.begin() : inv->items.size());
    }
    if (EquipmentSlot* slot = MakeSlot(tem, index)) equipmentSlots.emplace_back(slot);
    // Where the player looks for it, not at the end of a long list.
    ApplyOrder();
    ApplyFilter();
}

void InventoryUI::ApplyOrder() {
    const auto order = sortMode == SortMode::Rank ? SlotOrder::SlotsByKey(equipmentSlots, SlotOrder::RankKey)
                                                  : SlotOrder::SlotsByKey(equipmentSlots, SlotOrder::KindKey);
    // The position on screen is the sibling index under the list's parent, so the first slot in
    // `order` gets 0.
    for (size_t i = 0; i < order.size(); ++i) order[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

void InventoryUI::SortItemByRank() {
    sortMode = SortMode::Rank;
    ApplyOrder();
}

void InventoryUI::SortItemByEquipment() {
    sortMode = SortMode::Equipment;
    ApplyOrder();
}

// A negative kind shows all pieces; otherwise only those whose GetSort equals `kind` stay visible.
void InventoryUI::SetKindFilter(int kind) {
    kindFilter = kind;
    ApplyFilter();
}

void InventoryUI::ApplyFilter() {
    for (const Ref<EquipmentSlot>& s : equipmentSlots) {
        if (!s) continue;
        const Item* item = s->item.get();
        const bool show = item && (kindFilter < 0 || item->GetSort() == kindFilter);
        // Switches only the slots whose state really changes, so the rest get no needless
        // SetActive call.
        if (s->gameObject()->activeSelf() != show) s->gameObject()->SetActive(show);
    }
    // The shown slots are named by their place on screen ("Piece1" first), so a script or a tool can ask
    // for "the third piece" whatever it is.
    if (RectTransform* parent = myParent.Get()) {
        int place = 0;
        for (Transform* t : parent->transform().children()) {
            GameObject* go = t->gameObject();
            // A destroyed slot can still be among the children at this point. Skipping it keeps
            // the numbering free of gaps: visible, hidden, visible becomes Piece1, PieceHidden,
            // Piece2.
            if (go->IsDestroyed()) continue;
            go->name = go->activeSelf() ? "Piece" + std::to_string(++place) : std::string("PieceHidden");
        }
    }
    ShowCount();
}

int InventoryUI::VisibleCount() const {
    int n = 0;
    for (const Ref<EquipmentSlot>& s : equipmentSlots)
        if (s && s->gameObject()->activeSelf() && !s->gameObject()->IsDestroyed()) ++n;
    return n;
}

void InventoryUI::ShowCount() {
    if (Text* t = countText.Get()) t->text = "장비 " + std::to_string(VisibleCount()) + "개";
}

// Redraws the existing slots in place, without adding, removing or reordering any. It is enough
// when the worn set has changed but the list has not.
void InventoryUI::RefreshSlots() {
    for (const Ref<MaterialSlot>& s : materialSlots)
        if (s) s->RefreshUI();
    for (const Ref<EquipmentSlot>& s : equipmentSlots)
        if (s) s->RefreshUI();
}

// ---- The detail panel ----

std::shared_ptr<Equipment> InventoryUI::SelectedPiece() const {
    // Null when nothing is selected, and also when the selected slot holds a material, so callers
    // can use it as the test for an upgradable selection.
    const DefaultSlot* slot = selectedSlot.Get();
    return slot ? std::dynamic_pointer_cast<Equipment>(slot->item) : nullptr;
}

void InventoryUI::OpenItem(DefaultSlot* slot, bool isEquiped) {
    if (!slot || !slot->item) return;
    Show(okBtn, false);
    Show(productOkBtn, false);
    Show(equipBtn, !isEquiped);
    Show(unEquipBtn, isEquiped);
    Show(levelUpBtn, true);
    if (GameObject* p = levelUpPanel.Get()) p->SetActive(true);
    // Must be set before RefreshInfo, which finds the piece through `selectedSlot`.
    selectedSlot = Ref<DefaultSlot>(slot);
    if (ItemInfoPanel* panel = infoPanel.Get()) panel->OpenItem(slot->item, isEquiped);
    RefreshInfo();
}

void InventoryUI::OpenItemMaterial(DefaultSlot* slot) {
    if (!slot || !slot->item) return;
    if (GameObject* p = levelUpPanel.Get()) p->SetActive(false);
    Show(equipBtn, false);
    Show(unEquipBtn, false);
    Show(productOkBtn, false);
    Show(okBtn, true);
    // The selection is a material here, so SelectedPiece returns null and the upgrade code does
    // nothing with it.
    selectedSlot = Ref<DefaultSlot>(slot);
    if (ItemInfoPanel* panel = infoPanel.Get()) panel->OpenItemMateiral(slot->item);
}

void InventoryUI::OpenOneTouch(std::shared_ptr<Item> tem) {
    if (!tem) return;
    Show(okBtn, false);
    Show(equipBtn, false);
    Show(unEquipBtn, false);
    if (GameObject* p = levelUpPanel.Get()) p->SetActive(false);
    Show(levelUpBtn, false);
    Show(productOkBtn, true);
    // This item belongs to no slot. Clearing the selection keeps upgrade and wear from acting on
    // the slot opened before.
    selectedSlot = nullptr;
    if (ItemInfoPanel* panel = infoPanel.Get()) panel->OpenItem(std::move(tem), false);
}

// ---- Upgrading ----

bool InventoryUI::CheckCanUpgrade() {
    const std::shared_ptr<Equipment> piece = SelectedPiece();
    bool can = false;
    if (piece) {
        const int u = piece->upgradeNumber;
        can = piece->CanUpgrade() && ScrollsOwned(UpgradeCost::ScrollIdOf(piece->armorType)) >= GetNeedScroll(u) &&
              static_cast<float>(GetNeedMoney(u)) <= DataManager::playerData.money;
    }
    if (Button* b = levelUpBtn.Get()) b->interactable = can && !upgrading_;
    return can;
}

// Gives the player the reason an upgrade is not possible, testing level limit, scrolls and gold in
// that order, so only the first obstacle is named. An empty string means there is nothing to
// report, which includes no selected piece and an upgrade still in progress.
std::string InventoryUI::UpgradeRefusal() const {
    const std::shared_ptr<Equipment> piece = SelectedPiece();
    if (!piece || upgrading_) return {};
    const int u = piece->upgradeNumber;
    if (!piece->CanUpgrade()) return "최대 레벨입니다. 합성으로 등급을 올리면 더 강화할 수 있습니다";
    if (ScrollsOwned(UpgradeCost::ScrollIdOf(piece->armorType)) < GetNeedScroll(u)) return "강화 주문서가 부족합니다";
    if (static_cast<float>(GetNeedMoney(u)) > DataManager::playerData.money) return "소지한 골드가 부족합니다";
    return {};
}

void InventoryUI::RefreshInfo() {
    // Runs before the early return below, so the upgrade button is also disabled when no piece is
    // selected.
    CheckCanUpgrade();
    for (const Ref<MaterialSlot>& s : materialSlots)
        if (s) s->RefreshUI();
    const std::shared_ptr<Equipment> piece = SelectedPiece();
    if (!piece) return;
    const int u = piece->upgradeNumber;
    const int scrollId = UpgradeCost::ScrollIdOf(piece->armorType);
    const int owned = ScrollsOwned(scrollId);
    const int need = GetNeedScroll(u);
    const int gold = GetNeedMoney(u);
    const Color shortColor = Color::Rgb8(255, 110, 110);
    if (Text* t = levelUpMoneyText.Get()) {
        t->text = "x" + std::to_string(gold);
        t->color = static_cast<float>(gold) <= DataManager::playerData.money ? Color::white() : shortColor;
    }
    if (Image* img = upgradeImage.Get()) {
        const std::string path = DataManager::GetMaterialImage(scrollId);
        img->sprite = path.empty() ? nullptr : SpriteFactory::Get(path);
    }
    if (Text* t = upgradeScrollText.Get()) {
        std::string name;
        // The name stays empty when no material record has this id; the line then shows just the
        // two counts.
        for (const auto& m : DataManager::materialData)
            if (m && m->id == scrollId) name = m->item_Name;
        t->text = name + " " + std::to_string(owned) + " / " + std::to_string(need);
        t->color = owned >= need ? Color::white() : shortColor;
    }
}

// Pays for and applies one upgrade to the selected piece. The conditions are tested again here
// instead of relying on the button's state. Gold is the last condition, tested by UseMoney itself,
// and once it is taken the scrolls, the piece, the drawings and the statistics follow within one
// SaveGroup.
void InventoryUI::UpgradeItem() {
    const std::shared_ptr<Equipment> piece = SelectedPiece();
    EquipmentInventory* inv = EquipmentInventory::instance;
    MaterialInventory* mats = MaterialInventory::instance;
    if (!piece || !inv || !mats || upgrading_) return;
    if (!piece->CanUpgrade()) return;
    const int u = piece->upgradeNumber;
    const int scrollId = UpgradeCost::ScrollIdOf(piece->armorType);
    // Both costs are worked out once from the current level, so the amounts taken and the amounts
    // passed to the piece are the same.
    const int need = GetNeedScroll(u);
    const int gold = GetNeedMoney(u);
    if (mats->SearchItemById(scrollId) < need) return;
    GameController* game = GameController::instance;
    if (!game) {
        LogWarn("InventoryUI.UpgradeItem: no game controller to take the gold");
        return;
    }

    // The `return` inside the lambda leaves only the lambda. This flag tells the code after the
    // group whether the upgrade took place.
    bool paid = false;
    SaveGroup::Run([&] {
        // Gold goes first because it is the step that can refuse; at this point no scroll has been
        // used and the piece is unchanged.
        if (!game->UseMoney(static_cast<float>(gold))) return;  // it said why
        paid = true;
        // A negative count takes the scrolls out of the stack.
        mats->AddItem(scrollId, -need);
        piece->UpgradeItem(need, static_cast<float>(gold), true);
        if (DefaultSlot* slot = selectedSlot.Get()) slot->RefreshUI();
        if (ItemInfoPanel* panel = infoPanel.Get()) panel->RefreshInfo();
        inv->SaveInventory();
        DataManager::playerData.GetAllStat();  // saved with the gold just taken (the record's save is held)
    });
    if (!paid) return;
    PlaySound(kUpgradeSound);
    if (InventoryMyInfo* info = myInfo.Get()) info->RefreshCharacImage();
    // Shows the cost of the next level and the scrolls and gold that are left.
    RefreshInfo();
    // The effect is skipped while the screen is inactive. The upgrade itself is already complete,
    // so nothing but pictures and sound is missed.
    if (gameObject()->activeInHierarchy()) fxRoutine_ = StartCoroutine(UpgradeFX(piece->itemRank));
}

void InventoryUI::StopUpgradeEffect() {
    // A stopped routine never reaches its own line that clears `upgrading_`. The flag is therefore
    // cleared below, as upgrades would otherwise stay blocked.
    fxRoutine_.Stop();
    if (!upgrading_) return;
    upgrading_ = false;
    CheckCanUpgrade();
}

// Plays the effect of an upgrade that has already been applied. `upgrading_` covers only the first
// 0.2 seconds; the remaining two stages are decoration, and the next upgrade may start while they
// run.
Routine InventoryUI::UpgradeFX(int rank) {
    upgrading_ = true;
    CheckCanUpgrade();
    // Taken once at the start, so all the stages play at the same point even if the panel's slot
    // moves or goes away during the waits.
    const Vector2 at = CanvasCentre(infoPanel && infoPanel->itemSlot ? infoPanel->itemSlot.Get() : nullptr);
    const Color outer = rank >= 0 && rank < static_cast<int>(DataManager::rank_Color_Code2.size())
                            ? DataManager::rank_Color_Code2[static_cast<size_t>(rank)]
                            : Color::white();
    if (EffectPlayer* fx = upgradeFX.Get()) {
        fx->SetColor(3, outer);
        fx->Play(3, at);
    }
    co_await WaitForSecondsRealtime(kFxStep);
    // The reference is read again after each wait, since the player may have been destroyed in the
    // meantime.
    if (EffectPlayer* fx = upgradeFX.Get())
        for (int n : {0, 1, 2}) fx->Play(n, at);
    PlaySound(kUpgradeFxSound);
    if (InventoryMyInfo* info = myInfo.Get()) info->RefreshCharacImage();
    upgrading_ = false;
    // Must follow the clearing of `upgrading_`, because it sets the upgrade button from that flag.
    RefreshInfo();
    co_await WaitForSecondsRealtime(kFxStep);
    if (EffectPlayer* fx = upgradeFX.Get()) fx->Play(3, at);
    co_await WaitForSecondsRealtime(kFxStep);
    PlaySound(kUpgradeFxSound);
    if (EffectPlayer* fx = upgradeFX.Get())
        for (int n : {0, 1, 2}) fx->Play(n, at);
}

// ---- Wearing ----

void InventoryUI::EquipItem() {
    // A selected EquipedSlot fails this cast, so a piece that is already worn cannot be worn again
    // from here.
    auto* slot = dynamic_cast<EquipmentSlot*>(selectedSlot.Get());
    InventoryMyInfo* info = myInfo.Get();
    EquipmentInventory* inv = EquipmentInventory::instance;
    if (!slot || !slot->item || !info || !inv) return;
    SaveGroup::Run([&] {
        // True means the piece went into an empty equipped slot, so its list slot has nothing left
        // to show. On false the slot stays and now holds the replaced piece.
        if (info->Wearing(slot)) {
            // Taken out of the list before the object is destroyed, so the redraw and ordering
            // below do not touch it.
            std::erase_if(equipmentSlots, [slot](const Ref<EquipmentSlot>& s) { return s.Get() == slot; });
            GameObject::Destroy(slot->gameObject());
        }
        inv->SaveInventory();
    });
    selectedSlot = nullptr;
    if (ItemInfoPanel* panel = infoPanel.Get()) panel->Close();
    // Every arrow compares against the worn set, which just changed.
    RefreshSlots();
    // A slot that took over the replaced piece may now belong elsewhere in the order, or be hidden
    // by the kind filter.
    ApplyOrder();
    ApplyFilter();
}

void InventoryUI::UnEquipItem() {
    InventoryMyInfo* info = myInfo.Get();
    if (!info) return;
    // Acts on the selection kept by the character panel, not on `selectedSlot` here. It also calls
    // back into AddItem, which adds the list slot and sorts and filters the list.
    info->TakeOffItem();
    selectedSlot = nullptr;
    if (ItemInfoPanel* panel = infoPanel.Get()) panel->Close();
    // The worn set has one piece less, so the arrows in the list need drawing again.
    RefreshSlots();
}
