/*
 * Shows the rewards held by InventoryManager as a list whose rows appear one after another, with a
 * tooltip while a row is held. Start hooks Show to the inventory's reward panel, and Show rebuilds
 * the rows when the panel opens. Update advances the reveal, switches on the rows marked as shown
 * and keeps the OK button in step with the inventory. Open state and reveal progress belong to
 * InventoryManager; this component mirrors them. The tooltip's text and position are worked out by
 * AlertManager and copied into the view.
 */
#include "screens/RewardListUi.h"

#include "equipment/Equipment.h"
#include "inventory/DefaultSlot.h"
#include "inventory/InventoryManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteFactory.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/RunHud.h"
#include "screens/UiParts.h"
#include "shell/AlertManager.h"
#include "sound/AudioController.h"

namespace {
constexpr Vector2 kCardSize{920.0f, 1640.0f};
constexpr float kFirstRowY = 170.0f;
constexpr float kRowStep = 118.0f;

// Shows the item tooltip while a reward row is held.
class RewardRowPress : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
public:
    // Checked before each use, so a press event does nothing once the list is gone.
    Ref<RewardListUi> list;
    int row = 0;
    void OnPointerDown(PointerEventData& e) override {
        if (list) list->ShowTooltip(row, e.position.x, e.position.y);
    }
    void OnPointerUp(PointerEventData&) override {
        if (list) list->HideTooltip();
    }
    // Sliding off the row ends the tooltip as well, without waiting for the release.
    void OnPointerExit(PointerEventData&) override {
        if (list) list->HideTooltip();
    }
};
}  // namespace

// Called through the reward panel's visibility hook. Closing also drops the tooltip, which would
// otherwise leave its toggle set in AlertManager. Opening grows the card from nothing to full size
// in 0.12 seconds of real time.
void RewardListUi::Show(bool visible) {
    if (GameObject* p = panel.Get()) p->SetActive(visible);
    if (!visible) HideTooltip();
    if (visible) {
        Rebuild();
        if (GameObject* c = card.Get()) {
            c->transform().SetLocalScale({0.0f, 0.0f});
            DOScale(c->transform(), 1.0f, 0.12f).SetEase(Ease::OutBack).SetUpdate(true);
        }
    }
}

// Replaces the rows once per `showCount`. Show and Update both call it, and the comparison with
// `builtFor_` makes repeated calls cheap and keeps rows already revealed from being thrown away.
void RewardListUi::Rebuild() {
    InventoryManager* inventory = InventoryManager::instance;
    if (!inventory || builtFor_ == inventory->showCount) return;
    // Recorded before the parent check, so a missing parent is not tried again until the count
    // changes.
    builtFor_ = inventory->showCount;
    for (const Ref<GameObject>& row : rows)
        if (row) GameObject::Destroy(row.Get());
    rows.clear();
    GameObject* parent = itemListParent.Get();
    if (!parent) return;
    // Built on first use and then shared by later rebuilds.
    static const Prefab kRow = MakeRewardSlotTemplate();
    for (size_t i = 0; i < inventory->itemInfoPanels.size(); ++i) {
        GameObject* row = GameObject::Instantiate(kRow, {}, &parent->transform());
        if (!row) continue;
        if (auto* rt = row->GetComponent<RectTransform>())
            rt->Place({0.5f, 0.0f}, {0.0f, kRowStep * static_cast<float>(i) + 58.0f}, {852.0f, 116.0f});
        if (auto* slot = row->GetComponent<DefaultSlot>()) {
            const auto& item = inventory->itemInfoPanels[i].item;
            slot->GetItem(item, 1);
            // A piece with a potential wears its tier's badge.
            if (auto* piece = dynamic_cast<const Equipment*>(item.get());
                piece && piece->potentialType > 0 && piece->potentialType < static_cast<int>(inventory->rankImages.size())) {
                GameObject* badge = UiNode(&row->transform(), "Badge", {0.0f, 0.0f}, {100.0f, 20.0f}, {44.0f, 44.0f});
                // The tier is the index into `rankImages`. Tier 0 and tiers past the end of the
                // list get no badge, so the lookup stays in range.
                UiImage(badge, inventory->rankImages[static_cast<size_t>(piece->potentialType)], Color::white(),
                        Image::Type::Simple)
                    ->raycastTarget = false;
            }
        }
        // The background must take pointer events for RewardRowPress to receive them.
        if (auto* bg = row->GetComponent<Image>()) bg->raycastTarget = true;
        auto* press = row->AddComponent<RewardRowPress>();
        press->list = this;
        // The index into `itemInfoPanels`, which ShowTooltip uses to find the item again.
        press->row = static_cast<int>(i);
        // Rows start hidden; Update switches them on as the inventory marks them shown.
        row->SetActive(false);
        rows.emplace_back(row);
    }
}

void RewardListUi::Start() {
    Ref<RewardListUi> self(this);
    if (InventoryManager* inventory = InventoryManager::instance) {
        // The hook outlives this call, so it captures a checked reference instead of `this`.
        inventory->rewardPanel.onVisibility = [self](bool visible) {
            if (self) self->Show(visible);
        };
        // Filled only when empty, so a list set elsewhere is kept. The lock takes index 0, which
        // puts tier 1 at Potential_1 and tier 5 at Potential_5.
        if (inventory->rankImages.empty())
            inventory->rankImages = {"Images/UI/Lock",        "Images/UI/Potential_1", "Images/UI/Potential_2",
                                     "Images/UI/Potential_3", "Images/UI/Potential_4", "Images/UI/Potential_5"};
    }
}

void RewardListUi::Update() {
    InventoryManager* inventory = InventoryManager::instance;
    if (!inventory || !inventory->rewardPanel.toggle) return;
    Rebuild();
    // Uses unscaled time, so the reveal also runs while the game is frozen. It comes before the
    // loop so that rows it marks as shown appear in the same frame.
    inventory->UpdateReveal(Time::unscaledDeltaTime());
    for (size_t i = 0; i < rows.size() && i < inventory->itemInfoPanels.size(); ++i) {
        GameObject* row = rows[i].Get();
        // Skipping active rows makes the refresh and the sound below happen once per row, at the
        // moment it appears.
        if (!row || row->activeSelf() || !inventory->itemInfoPanels[i].shown) continue;
        row->SetActive(true);
        if (auto* slot = row->GetComponent<DefaultSlot>()) slot->RefreshUI();
        if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(9);
    }
    // Touches the button only when its state differs from the inventory's flag.
    if (Button* ok = itemListOkBtn.Get(); ok && ok->gameObject()->activeSelf() != inventory->itemListOkBtnShown)
        ok->gameObject()->SetActive(inventory->itemListOkBtnShown);
}

// Fills, places and opens the tooltip for one row. AlertManager must get the item and the
// tooltip's size first, because its text and position are read back below. A row out of range or
// without an item leaves the tooltip as it was.
void RewardListUi::ShowTooltip(int row, float x, float y) {
    InventoryManager* inventory = InventoryManager::instance;
    AlertManager* alerts = AlertManager::instance;
    GameObject* tip = itemTooltip.Get();
    if (!inventory || !alerts || !tip || row < 0 || row >= static_cast<int>(inventory->itemInfoPanels.size())) return;
    const auto& item = inventory->itemInfoPanels[static_cast<size_t>(row)].item;
    if (!item) return;
    alerts->SetItemInfo(*item);
    if (auto* rt = tip->GetComponent<RectTransform>()) {
        alerts->itemRectWidth = rt->sizeDelta.x;
        alerts->itemRectHeight = rt->sizeDelta.y;
    }
    // The placement works y up from the bottom edge; the canvas is y down.
    alerts->UpdateItemAlertPosition(x, 1920.0f - y, 1920.0f);
    // Flips y back after placement: a press at canvas y 500 goes in as 1420, and a result of 1420
    // comes back as 500.
    if (auto* rt = tip->GetComponent<RectTransform>()) rt->SetCanvasPosition({alerts->itemAlertX, 1920.0f - alerts->itemAlertY});
    if (tooltipTitle) tooltipTitle->text = item->GetNameString();
    if (tooltipInfo) tooltipInfo->text = alerts->itemInfo;
    if (tooltipRank) tooltipRank->text = item->GetRankString();
    alerts->itemAlertPanel.toggle = true;
    tip->SetActive(true);
    tip->transform().SetLocalScale({0.0f, 0.0f});
    DOScale(tip->transform(), 1.0f, 0.1f).SetEase(Ease::InSine).SetUpdate(true);
}

// Clears both the toggle in AlertManager and the visible object. It may be called with no tooltip
// open, as on each release or exit.
void RewardListUi::HideTooltip() {
    if (AlertManager* alerts = AlertManager::instance) alerts->itemAlertPanel.toggle = false;
    if (GameObject* tip = itemTooltip.Get()) tip->SetActive(false);
}

void RewardListUi::OnDestroy() {
    // Takes the hook off the inventory, which may still exist after this screen.
    if (InventoryManager* inventory = InventoryManager::instance) inventory->rewardPanel.onVisibility = nullptr;
}

RewardListUi* BuildRewardListUi(Transform* canvasRoot) {
    GameObject* layer = UiFill(canvasRoot, "RewardListLayer");
    layer->AddComponent<Canvas>()->sortingOrder = RewardListUi::kSortingOrder;
    // The component sits on the layer, not on the panel it hides, so Update keeps running and can
    // react when the panel opens.
    auto* list = layer->AddComponent<RewardListUi>();
    GameObject* panel = UiFill(&layer->transform(), "RewardPanel");
    UiDim(&panel->transform());
    GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, -40.0f}, kCardSize);
    UiImage(card, "Images/UI/Panel");
    Transform* c = &card->transform();
    UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 80.0f}, {800.0f, 90.0f}, "획득한 보상", 64.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    // Placed by its centre: half of its 1360 height is 680, so the row area begins at
    // `kFirstRowY`, 170 below the card's top.
    GameObject* rows = UiNode(c, "Rows", {0.5f, 0.0f}, {0.0f, kFirstRowY + 680.0f}, {880.0f, 1360.0f});
    Ref<RewardListUi> self(list);
    Button* ok = UiButton(c, "ItemListOkBtn", {0.5f, 1.0f}, {0.0f, -90.0f}, {360.0f, 120.0f}, "Images/UI/Button_Green",
                          "확인", 50.0f, [] {
                              InventoryManager* inventory = InventoryManager::instance;
                              // Presses are ignored during the reveal. Closing goes through the
                              // inventory's toggle, which owns the open state, instead of hiding
                              // the panel directly.
                              if (inventory && inventory->rewardPanel.toggle && !inventory->IsRevealing())
                                  inventory->rewardPanel.OnToggle();
                          });

    // The item tooltip, above the rows.
    GameObject* tip = UiNode(&panel->transform(), "ItemTooltip", {0.0f, 0.0f}, {}, {520.0f, 260.0f});
    // The tooltip can open under the pointer. If it took pointer events, the row below could get
    // an exit and close it again.
    UiImage(tip, "Images/UI/PanelLight")->raycastTarget = false;
    Transform* t = &tip->transform();
    list->tooltipTitle = UiLabel(t, "Title", {0.5f, 0.0f}, {0.0f, 50.0f}, {480.0f, 60.0f}, "", 42.0f,
                                 TextAlign::MiddleCenter, Color::Rgb8(60, 40, 30), true);
    list->tooltipRank = UiLabel(t, "Rank", {0.5f, 0.0f}, {0.0f, 100.0f}, {480.0f, 44.0f}, "", 34.0f,
                                TextAlign::MiddleCenter, Color::Rgb8(60, 40, 30), true);
    list->tooltipInfo = UiLabel(t, "Info", {0.5f, 0.0f}, {0.0f, 180.0f}, {480.0f, 110.0f}, "", 32.0f,
                                TextAlign::MiddleCenter, Color::Rgb8(80, 60, 50));
    tip->SetActive(false);

    list->panel = panel;
    list->card = card;
    list->itemListParent = rows;
    list->itemListOkBtn = ok;
    list->itemTooltip = tip;
    panel->SetActive(false);
    return list;
}
