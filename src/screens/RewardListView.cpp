/*
 * Draws InventoryManager's reward list as a grid of slots, made one at a time as the manager
 * reveals its entries. Start hooks the panel's visibility callback to Show, and LateUpdate does
 * the rest while the panel's toggle is set: it advances the reveal, throws the slots away if they
 * no longer match the entries, adds slots for newly shown ones and refreshes them all. Slot i
 * stands for entry i throughout, and the stale check relies on that.
 */
#include "screens/RewardListView.h"

#include "inventory/DefaultSlot.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/PopIn.h"
#include "screens/SlotViews.h"
#include "screens/UiParts.h"

namespace {
constexpr int kRewardOrder = 40;
constexpr float kEntry = 160.0f;
}  // namespace

void RewardListView::Start() {
    if (InventoryManager* m = InventoryManager::instance) {
        Ref<RewardListView> self(this);
        m->rewardPanel.onVisibility = [self](bool visible) {
            if (self) self->Show(visible);
        };
    }
}

void RewardListView::OnDestroy() {
    if (InventoryManager* m = InventoryManager::instance) m->rewardPanel.onVisibility = nullptr;
}

// Opening only shows the panel; LateUpdate makes the slots. Closing destroys them, so the next
// list starts from an empty grid.
void RewardListView::Show(bool visible) {
    if (GameObject* p = panel.Get()) p->SetActive(visible);
    if (!visible) {
        for (const Ref<DefaultSlot>& s : shownSlots)
            if (s) GameObject::Destroy(s->gameObject());
        shownSlots.clear();
    }
}

void RewardListView::LateUpdate() {
    InventoryManager* m = InventoryManager::instance;
    if (!m || !m->rewardPanel.toggle) return;
    m->UpdateReveal(Time::unscaledDeltaTime());
    // A new list replaced the old one while open: start the pictures again.
    bool stale = shownSlots.size() > m->itemInfoPanels.size();
    // The slots are stale if there are more of them than entries, if one has been destroyed, or if
    // one holds a different item from the entry at its index.
    for (size_t i = 0; !stale && i < shownSlots.size(); ++i)
        stale = !shownSlots[i] || shownSlots[i]->item != m->itemInfoPanels[i].item;
    if (stale) {
        for (const Ref<DefaultSlot>& s : shownSlots)
            if (s) GameObject::Destroy(s->gameObject());
        shownSlots.clear();
    }
    // Continues after the last slot made and stops at the first entry not yet shown, so the
    // indexes stay aligned. With two slots and entries 0 to 3 shown out of five, it adds slots 2
    // and 3.
    for (size_t i = shownSlots.size(); i < m->itemInfoPanels.size() && m->itemInfoPanels[i].shown; ++i) {
        if (!entries) break;
        GameObject* go = UiNode(&entries->transform(), "Reward", {0.0f, 0.0f}, {}, {kEntry, kEntry});
        auto* slot = go->AddComponent<DefaultSlot>();
        SlotViews::Dress(*go, *slot, kEntry, false);
        slot->twinkle = true;
        slot->GetItem(m->itemInfoPanels[i].item);
        shownSlots.emplace_back(slot);
    }
    // Runs each frame, for slots that hold an item, because the twinkle is switched on for them.
    for (size_t i = 0; i < shownSlots.size() && i < m->itemInfoPanels.size(); ++i)
        if (DefaultSlot* s = shownSlots[i].Get(); s && s->item) s->RefreshUI();
    if (okButton && okButton->gameObject()->activeSelf() != m->itemListOkBtnShown)
        okButton->gameObject()->SetActive(m->itemListOkBtnShown);
}

RewardListView* BuildRewardListView(Transform* root) {
    GameObject* holder = UiFill(root, "Rewards");
    holder->AddComponent<Canvas>()->sortingOrder = kRewardOrder;
    auto* view = holder->AddComponent<RewardListView>();
    GameObject* panel = UiFill(&holder->transform(), "RewardPanel");
    UiDim(&panel->transform());
    GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f});
    UiImage(card, "Images/UI/Panel");
    card->AddComponent<PopIn>();
    Transform* c = &card->transform();
    UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 86.0f}, {700.0f, 90.0f}, "획득 보상", 60.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    // Four columns of 160 with three gaps of 20 take 700 of the 820 width; two rows with one gap
    // take 340 of the 380 height.
    GameObject* list = UiNode(c, "Entries", {0.5f, 0.0f}, {0.0f, 170.0f}, {820.0f, 380.0f}, {0.5f, 0.0f});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {kEntry, kEntry};
    grid->spacing = {20.0f, 20.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAlign::UpperCenter;
    view->entries = list->GetComponent<RectTransform>();
    Button* ok = UiButton(c, "Ok", {0.5f, 1.0f}, {0.0f, -100.0f}, {440.0f, 124.0f}, "Images/UI/Button_Green", "확인", 48.0f,
                          [] {
                              InventoryManager* m = InventoryManager::instance;
                              if (m && m->rewardPanel.toggle) m->rewardPanel.OnToggle();
                          });
    view->okButton = ok;
    view->panel = panel;
    panel->SetActive(false);
    return view;
}
