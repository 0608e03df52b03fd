#include "run/runitems/ItemSelectManager.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SpecialSkillCode.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/Material_Item.h"
#include "equipment/MaterialInventory.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/player/ExpStone.h"
#include "run/player/PlayerController.h"
#include "run/runitems/FlyItemImage.h"
#include "run/runitems/ItemAlertController.h"
#include "run/runitems/ItemImage.h"
#include "run/runitems/ItemSelectPanel.h"
#include "run/runitems/RuneManager.h"
#include "equipment/RunItemData.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

// Index:
// [SECTION] Glue: positions, hooks
// [SECTION] Lifecycle
// [SECTION] The level-up choice
// [SECTION] Draws
// [SECTION] Granting without the choice, starting runes
// [SECTION] The item strip
// [SECTION] Trades
// [SECTION] Flying icons
// [SECTION] Real items, experience stones
// [SECTION] Colours

// [SECTION] Glue: positions, hooks ---------------------------------------------------------------------------

namespace {
constexpr float kFlyDelay = 0.15f;      // real time between a card being taken and its icon setting off
constexpr float kTradeStep = 0.3f;      // real time between two runes handed to the trader
constexpr float kEquipStep = 0.15f;     // game time between two equipped pieces' starting runes
constexpr int kCurrencyIdStart = 9000;  // material ids from here on are currency carriers, never stacks

// Where an object is for the flying icons: its rectangle's pivot on the canvas when it is UI, its world
// position otherwise (headless objects without rectangles).
Vector2 UiPosition(const GameObject& go) {
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        const Rect r = rt->CanvasRect();
        return {r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
    }
    return go.transform().position();
}

RuneManager* Runes() { return RuneManager::instance.Get(); }
}  // namespace

// The run's hooks as they were before this manager took them over, put back when it goes.
struct ItemSelectManager::SavedSeams {
    std::function<void()> showLevelUpChoice;
    std::function<void(const std::shared_ptr<Item>&)> addInvenItem;
    std::function<void(const std::shared_ptr<Item>&)> grantRunItem;
    std::function<std::vector<std::shared_ptr<Item>>()> invenItems;
    std::function<int()> itemStripCount;
    std::function<void(Vector2)> dropExpStone;
};

void ItemSelectManager::ConnectSeams() {
    auto& run = RunSeams::Get();
    auto& mon = MonsterSeams::Get();
    saved_ = std::make_shared<SavedSeams>(SavedSeams{run.showLevelUpChoice, run.addInvenItem, run.grantRunItem,
                                                     run.invenItems, run.itemStripCount, mon.dropExpStone});
    // Each hook holds a weak reference: one left behind by a screen that went without OnDestroy (a crash in
    // a test) does nothing instead of calling into a dead manager.
    Ref<ItemSelectManager> self(this);
    run.showLevelUpChoice = [self] {
        if (self) self->ShowPanel();
    };
    run.addInvenItem = [self](const std::shared_ptr<Item>& tem) {
        if (self) self->GetInvenItem(tem);
    };
    run.grantRunItem = [self](const std::shared_ptr<Item>& tem) {
        if (self) self->SelectItem(tem);
    };
    run.invenItems = [self] { return self ? self->invenItems : std::vector<std::shared_ptr<Item>>{}; };
    run.itemStripCount = [self] { return self ? static_cast<int>(self->itemListPanels.size()) : 0; };
    mon.dropExpStone = [self](Vector2 at) {
        if (self) self->DropExpStone(at);
        else ExpStone::Drop(at);
    };
    seamsConnected_ = true;
}

void ItemSelectManager::DisconnectSeams() {
    if (!seamsConnected_ || !saved_) return;
    auto& run = RunSeams::Get();
    run.showLevelUpChoice = saved_->showLevelUpChoice;
    run.addInvenItem = saved_->addInvenItem;
    run.grantRunItem = saved_->grantRunItem;
    run.invenItems = saved_->invenItems;
    run.itemStripCount = saved_->itemStripCount;
    MonsterSeams::Get().dropExpStone = saved_->dropExpStone;
    seamsConnected_ = false;
    saved_.reset();
}

// [SECTION] Lifecycle ----------------------------------------------------------------------------------------

void ItemSelectManager::Awake() {
    itemListPanels.clear();
    instance = this;
    if (items.empty()) {
        if (!RunItemData::IsLoaded()) RunItemData::Load();
        items = RunItemData::MakeItems();
    }
    FindPanels();
    ConnectSeams();
}

void ItemSelectManager::Start() {
    // A screen without a level-up panel (headless runs, tools) still needs cards to take.
    if (panels.size() < 3) {
        LogDebug("ItemSelectManager: no level-up cards linked; using bare cards");
        panels.clear();
        for (int i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("Card" + std::to_string(i), &transform());
            auto* card = go->AddComponent<ItemSelectPanel>();
            card->id = i;
            panels.emplace_back(card);
        }
    }
    StartCoroutine(GetEquipStatInvoke());
}

void ItemSelectManager::OnDisable() {
    // Deactivation ends the hand-over routines; what they still owed is owed no more.
    owedCopies_ = 0;
}

void ItemSelectManager::OnDestroy() {
    if (instance == this) {
        DisconnectSeams();
        instance.Reset();
    }
}

void ItemSelectManager::FindPanels() {
    if (!levelUpPanel) return;
    panels.clear();
    for (ItemSelectPanel* p : levelUpPanel->GetComponentsInChildren<ItemSelectPanel>(true)) panels.emplace_back(p);
}

// [SECTION] The level-up choice ------------------------------------------------------------------------------

void ItemSelectManager::ShowPanel() {
    const PlayerController* player = PlayerController::instance.Get();
    // The level this level-up reaches, as the HUD shows it once the card is taken: the level-up opens the choice
    // before it adds its 1.
    levelString = Numbers::Format("LEVEL {0}", (player ? player->level : 1.0f) + 1.0f);
    if (levelText) levelText->text = levelString;

    Time::SetTimeScale(0.0f);
    if (StageController* stage = StageController::instance.Get()) stage->isPause = true;
    uiInfo.OnPanel();

    for (int i = 0; i < 3 && i < static_cast<int>(panels.size()); ++i) {
        ItemSelectPanel* card = panels[static_cast<size_t>(i)].Get();
        if (!card) continue;
        Transform& t = card->transform();
        t.SetLocalPosition({cardSpacing * static_cast<float>(i - 1), t.localPosition().y});
        card->gameObject()->SetActive(true);
    }
    // The two side cards are drawn independently and may offer the same item; the middle one is drawn only
    // when it is taken.
    for (size_t i : {size_t{0}, size_t{2}}) {
        if (i >= panels.size() || !panels[i]) continue;
        ItemSelectPanel& card = *panels[i];
        card.item = GetRandomItem();
        card.SetUI();
    }
    if (panels.size() > 3 && panels[3]) panels[3]->gameObject()->SetActive(false);
    for (size_t i : {size_t{0}, size_t{2}}) {
        if (i >= panels.size() || !panels[i] || !panels[i]->item) continue;
        panels[i]->ChangeColor(RankColor(panels[i]->item->itemRank));
    }
}

void ItemSelectManager::SelectItem(int id, bool ran) {
    assert(id >= 0 && id < static_cast<int>(panels.size()) && "SelectItem: no card with that index");
    if (id < 0 || id >= static_cast<int>(panels.size()) || !panels[static_cast<size_t>(id)]) return;
    ItemSelectPanel& card = *panels[static_cast<size_t>(id)];
    if (ran) card.item = GetRandomItemNonChance();
    const std::shared_ptr<Item> tem = card.item;
    if (tem) {
        GrantRune(*tem);
        AddItemList(tem);
        StartCoroutine(FlyItem(Ref<ItemSelectPanel>(&card)));
        UpdateItemList();
        AddAlert(tem);
    }
    // Closed in every case, so a choice with nothing to offer can never leave the game frozen.
    uiInfo.OffPanel();
    if (StageController* stage = StageController::instance.Get()) stage->isPause = false;
    Time::SetTimeScale(1.0f);
}

void ItemSelectManager::SelectItemRandom() { SelectItem(1, true); }

// [SECTION] Draws --------------------------------------------------------------------------------------------

ItemRank ItemSelectManager::RankForDraw(float r) {
    if (r < 0.5f) return ItemRank::Common;
    if (r < 0.9f) return ItemRank::Rare;
    if (r <= 0.96f) return ItemRank::Epic;
    return ItemRank::Unique;
}

std::shared_ptr<Item> ItemSelectManager::GetRandomItem() { return GetRandomItemFor(Random::value()); }

std::shared_ptr<Item> ItemSelectManager::GetRandomItemFor(float r) {
    const PlayerController* player = PlayerController::instance.Get();
    const RuneManager* runes = Runes();
    const bool holdsStarter = runes && (runes->IsHaveAbility(8) > 0 || runes->IsHaveAbility(9) > 0);
    // From level 5 on, a player who has neither the electric nor the fire-ball rune is offered one of them
    // on both side cards, so every run gets an attack skill early.
    if (player && player->level > 4 && !holdsStarter) {
        if (auto starter = GetItem(r < 0.5f ? 8 : 9, false)) return starter;
        LogWarn("The run-item list lacks ability rune {}; the level-up draw falls back to ranks", r < 0.5f ? 8 : 9);
    }
    const int rank = static_cast<int>(RankForDraw(r));
    std::vector<const std::shared_ptr<Item>*> pool;
    for (const auto& it : items)
        if (it && it->itemRank == rank) pool.push_back(&it);
    if (pool.empty()) {
        // Bad data: a rank with no run item. Offer anything rather than nothing.
        static bool logged = false;
        if (!logged) LogWarn("The run-item list has no item of rank {}; drawing from the whole list", rank);
        logged = true;
        return GetRandomItemNonChance();
    }
    return *pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

std::shared_ptr<Item> ItemSelectManager::GetRandomItemNonChance() {
    if (items.empty()) return nullptr;
    return items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
}

// [SECTION] Granting without the choice, starting runes ------------------------------------------------------

void ItemSelectManager::GrantRune(const Item& tem) {
    RuneManager* runes = Runes();
    if (!runes) {
        LogWarn("A run item was granted with no rune manager on the screen; it shows but does nothing");
        return;
    }
    if (tem.isStatus) runes->GetStatRune(tem.id);
    else runes->GetAbilityRune(tem.id);
}

void ItemSelectManager::SelectItem(const std::shared_ptr<Item>& tem) {
    if (!tem) {
        LogDebug("버그야");
        return;
    }
    GrantRune(*tem);
    AddItemList(tem);
    AddAlert(tem);
    UpdateItemList();
}

void ItemSelectManager::SelectItem(const std::shared_ptr<Item>& tem, bool fly) {
    if (!tem) {
        LogDebug("버그야");
        return;
    }
    GrantRune(*tem);
    AddItemList(tem);
    if (fly) StartCoroutine(FlyItem(trading.panel));
    AddAlert(tem);
    UpdateItemList();
}

std::shared_ptr<Item> ItemSelectManager::GetItem(int id, bool isStatus) const {
    for (const auto& it : items)
        if (it && it->id == id && it->isStatus == isStatus) return it;
    return nullptr;
}

void ItemSelectManager::GetEquipStat(int skill_Id) {
    const bool isStatus = SpecialSkillCode::IsStat(skill_Id);
    if (skill_Id % 10000 < 1000) return;  // no copies: 999, 10500, negative codes
    const int copies = SpecialSkillCode::Copies(skill_Id);
    const int id = SpecialSkillCode::ItemId(skill_Id);
    for (int i = 0; i < copies; ++i) SelectItem(GetItem(id, isStatus));
}

Routine ItemSelectManager::GetEquipStatInvoke() {
    for (int id : startingAbilityRunes) SelectItem(GetItem(id, false));
    const EquipmentInventory* inv = EquipmentInventory::instance;
    if (!inv) co_return;
    // A copy of the set: the pieces are shared records, so they stay valid whatever happens to the inventory
    // during the walk.
    const std::vector<std::shared_ptr<Equipment>> slots = inv->equipments;
    for (const auto& piece : slots) {
        if (!piece) continue;
        if (piece->specialSkill_1 > 0) GetEquipStat(piece->specialSkill_1);
        if (piece->specialSkill_2 > 0) GetEquipStat(piece->specialSkill_2);
        for (int code : piece->specialSkills) GetEquipStat(code);
        co_await WaitForSeconds(kEquipStep);
    }
}

// [SECTION] The item strip -----------------------------------------------------------------------------------

ItemImage* ItemSelectManager::FindIcon(bool isStatus, int id) const {
    for (const auto& icon : itemListPanels)
        if (icon && icon->item && icon->item->id == id && icon->item->isStatus == isStatus) return icon.Get();
    return nullptr;
}

void ItemSelectManager::PeekStrip() {
    if (StageController* stage = StageController::instance.Get()) stage->ShowLittleItemPanel();
}

void ItemSelectManager::AddItemList(const std::shared_ptr<Item>& tem) {
    if (!tem) return;
    if (ItemImage* icon = FindIcon(tem->isStatus, tem->id)) {
        icon->item->AddItem();
        icon->UpdateImage();
    } else {
        Transform* under = itemListTrans ? &itemListTrans->transform() : &transform();
        GameObject* go = itemImageObject ? GameObject::Instantiate(itemImageObject, {}, under)
                                         : GameObject::Create("ItemImage", under);
        ItemImage* made = go ? go->GetComponent<ItemImage>() : nullptr;
        if (go && !made) made = go->AddComponent<ItemImage>();
        if (made) {
            made->item = tem;
            tem->num = 1;
            made->UpdateImage();
            itemListPanels.emplace_back(made);
            LayoutStrip();
        }
    }
    PeekStrip();
}

void ItemSelectManager::RemoveIcon(const Ref<ItemImage>& icon) {
    if (icon) GameObject::Destroy(icon->gameObject());
    std::erase(itemListPanels, icon);
}

void ItemSelectManager::UpdateItemList() {
    bool removed = false;
    for (size_t i = 0; i < itemListPanels.size();) {
        ItemImage* icon = itemListPanels[i].Get();
        if (icon) icon->UpdateImage();
        if (!icon || !icon->item || icon->item->num < 1) {
            if (icon) GameObject::Destroy(icon->gameObject());
            itemListPanels.erase(itemListPanels.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            continue;  // the next icon moved into this place
        }
        ++i;
    }
    if (removed) LayoutStrip();
}

void ItemSelectManager::UpdateImage(bool isStatus, int id, int num) {
    ItemImage* icon = FindIcon(isStatus, id);
    if (!icon) return;
    icon->item->num = num;
    icon->UpdateImage();
    if (num <= 0) {
        RemoveIcon(Ref<ItemImage>(icon));
        LayoutStrip();
    }
}

void ItemSelectManager::LayoutStrip() {
    // Row 0 sits just inside the strip's visible band; later rows stack above it, out of sight until the
    // strip slides down by one pitch per extra row (StageController::SlideUpItemPanel).
    constexpr float kRow0Top = 52.0f;
    for (size_t i = 0; i < itemListPanels.size(); ++i) {
        ItemImage* icon = itemListPanels[i].Get();
        RectTransform* rt = icon ? icon->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const int col = static_cast<int>(i) % iconsPerRow;
        const int row = static_cast<int>(i) / iconsPerRow;
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.5f, 0.5f};
        rt->SetAnchoredPosition({iconPitch * (static_cast<float>(col) + 0.5f),
                                 kRow0Top - iconPitch * static_cast<float>(row) + iconPitch * 0.5f});
    }
}

// [SECTION] Trades -------------------------------------------------------------------------------------------

bool ItemSelectManager::RemoveItemList(const std::shared_ptr<Item>& changeItem, int num) {
    const std::string offered = changeItem ? changeItem->GetNameString() : std::string();
    std::vector<Ref<ItemImage>> candidates;
    int held = 0;
    for (const auto& icon : itemListPanels) {
        if (!icon || !icon->item) continue;
        const Item& it = *icon->item;
        if (it.GetRank() != ItemRank::Common || it.GetNameString() == offered) continue;
        candidates.push_back(icon);
        held += std::max(it.num, 0);
    }
    if (held - owedCopies_ < num) return false;
    owedCopies_ += std::max(num, 0);
    StartCoroutine(ItemFlying(std::move(candidates), num));
    return true;
}

Routine ItemSelectManager::ItemFlying(std::vector<Ref<ItemImage>> list_item, int num) {
    while (num > 0) {
        std::vector<ItemImage*> holders;
        for (const auto& icon : list_item)
            if (icon && icon->item && icon->item->num >= 1) holders.push_back(icon.Get());
        if (holders.empty()) break;
        ItemImage* pick = holders[static_cast<size_t>(Random::Range(0, static_cast<int>(holders.size())))];
        const std::shared_ptr<Item> tem = pick->item;
        tem->num -= 1;
        num -= 1;
        owedCopies_ -= 1;
        FlyItemToTrade(tem);
        if (RuneManager* runes = Runes()) {
            if (tem->isStatus) runes->RemoveStatRune(tem->id, 1);
            else runes->RemoveAbilityRune(tem->id, 1);
        }
        pick->UpdateImage();
        if (tem->num <= 0) {
            RemoveIcon(Ref<ItemImage>(pick));
            LayoutStrip();
        }
        co_await WaitForSecondsRealtime(kTradeStep);
    }
    owedCopies_ = std::max(0, owedCopies_ - num);  // copies that could not be taken are no longer owed
}

void ItemSelectManager::RemoveItemAll() {
    for (const auto& icon : itemListPanels) {
        if (!icon || !icon->item) continue;
        const std::shared_ptr<Item> tem = icon->item;
        FlyItemToTrade(tem);
        if (RuneManager* runes = Runes()) {
            if (tem->isStatus) runes->RemoveStatRune(tem->id, tem->num);
            else runes->RemoveAbilityRune(tem->id, tem->num);
        }
        GameObject::Destroy(icon->gameObject());
    }
    itemListPanels.clear();
}

// [SECTION] Flying icons -------------------------------------------------------------------------------------

namespace {
FlyItemImage* MakeFlyIcon(const Prefab& flyItem, Transform* under, Vector2 at, const std::string& sprite) {
    if (!flyItem) return nullptr;
    GameObject* go = GameObject::Instantiate(flyItem, {}, under);
    FlyItemImage* fly = go ? go->GetComponent<FlyItemImage>() : nullptr;
    if (!fly) return nullptr;
    fly->SetItem(sprite);
    fly->SetPosition(at);
    return fly;
}
}  // namespace

Routine ItemSelectManager::FlyItem(Ref<ItemSelectPanel> pan) {
    if (!pan || !pan->item) co_return;
    const std::shared_ptr<Item> tem = pan->item;
    Transform* under = flyParent ? &flyParent->transform() : &transform();
    Ref<FlyItemImage> fly(MakeFlyIcon(flyItem, under, UiPosition(*pan->gameObject()), tem->sprite));
    if (!fly) co_return;
    co_await WaitForSecondsRealtime(kFlyDelay);
    // Read the target after the wait: the icon may have been made on this very grant.
    if (fly) fly->MoveItem(GetItemImagePos(tem->id));
}

void ItemSelectManager::FlyItemToTrade(const std::shared_ptr<Item>& tempTem) {
    if (!tempTem) return;
    Transform* under = flyParent ? &flyParent->transform() : &transform();
    FlyItemImage* fly = MakeFlyIcon(flyItem, under, GetItemImagePos(tempTem->id), tempTem->sprite);
    if (!fly) return;
    const Vector2 to = trading.firstPanelImage ? UiPosition(*trading.firstPanelImage->gameObject()) : Vector2{};
    fly->MoveItem(to);
}

Vector2 ItemSelectManager::GetItemImagePos(int id) const {
    for (const auto& icon : itemListPanels)
        if (icon && icon->item && icon->item->id == id) return UiPosition(*icon->gameObject());
    return {};
}

// [SECTION] Real items, experience stones --------------------------------------------------------------------

void ItemSelectManager::AddAlert(const std::shared_ptr<Item>& tem) {
    if (itemAlertController) itemAlertController->AddItemAlert(tem);
}

void ItemSelectManager::GetInvenItem(const std::shared_ptr<Item>& tem) {
    if (!tem) return;
    AddAlert(tem);
    if (dynamic_cast<Equipment*>(tem.get())) {
        if (EquipmentInventory::instance) EquipmentInventory::instance->AddItem(tem);
        invenItems.push_back(tem);
        return;
    }
    if (!dynamic_cast<Material_Item*>(tem.get())) return;  // anything else is only announced
    // Merged only with another material: equipment ids overlap material ids (piece 1 and scroll 1), and
    // merging across kinds would lose the scroll from the end list.
    auto same = std::find_if(invenItems.begin(), invenItems.end(), [&](const std::shared_ptr<Item>& e) {
        return e && e->id == tem->id && dynamic_cast<Material_Item*>(e.get());
    });
    if (same != invenItems.end()) (*same)->AddItem(tem->num);
    else invenItems.push_back(tem);
    if (tem->id < kCurrencyIdStart && MaterialInventory::instance)
        MaterialInventory::instance->AddItem(tem, tem->num);
}

int ItemSelectManager::GetEquipCount() const {
    return static_cast<int>(std::count_if(invenItems.begin(), invenItems.end(), [](const std::shared_ptr<Item>& e) {
        return e && dynamic_cast<Equipment*>(e.get());
    }));
}

int ItemSelectManager::GetConvertCount() const {
    return static_cast<int>(std::count_if(invenItems.begin(), invenItems.end(), [](const std::shared_ptr<Item>& e) {
        return e && e->id == Material_Item::ConversionStone && dynamic_cast<Material_Item*>(e.get());
    }));
}

void ItemSelectManager::DropExpStone(Vector2 pos) {
    if (!expStone) {
        ExpStone::Drop(pos, false, &transform());
        return;
    }
    GameObject::Instantiate(expStone, pos, &transform());
}

void ItemSelectManager::DropExpStone(Vector2 pos, bool isStop) {
    if (!expStone) {
        ExpStone::Drop(pos, isStop, &transform());
        return;
    }
    GameObject* go = GameObject::Instantiate(expStone, pos, &transform());
    if (ExpStone* stone = go ? go->GetComponent<ExpStone>() : nullptr) stone->isStop = isStop;
}

// [SECTION] Colours ------------------------------------------------------------------------------------------

std::array<Color, 4> ItemSelectManager::DefaultRankColors() {
    return {Color(0.29803923f, 0.77254903f, 0.5647059f, 1.0f), Color(0.1254902f, 0.42352942f, 0.85882354f, 1.0f),
            Color(0.972549f, 0.78431374f, 0.18039216f, 1.0f), Color(0.81960785f, 0.17254902f, 0.45882353f, 1.0f)};
}

namespace {
Color ColorForRank(const std::array<Color, 4>& table, int rank) {
    if (rank < 0) return table[0];
    if (rank < static_cast<int>(table.size())) return table[static_cast<size_t>(rank)];
    // Legend and Wonder reach the toasts through equipment rewards; the table has no entry for them.
    const auto& frames = DataManager::rank_Color_Code2;
    return frames[static_cast<size_t>(std::min(rank, static_cast<int>(frames.size()) - 1))];
}
}  // namespace

Color ItemSelectManager::RankColor(int rank) const { return ColorForRank(rankColors, rank); }

Color ItemSelectManager::RankColorOf(int rank) {
    if (const ItemSelectManager* m = instance.Get()) return m->RankColor(rank);
    return ColorForRank(DefaultRankColors(), rank);
}

std::string ItemSelectManager::ColorCode(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}
