/*
 * Joins the inventory, crafting, detail and result panels into one screen and keeps their labels
 * and highlights current. BuildEquipmentUi creates the panels and links their components; Start
 * then hooks the screen into InventoryManager::view, so that changes in the inventory data reach
 * the open panels. LateUpdate polls the components and copies their state into the widgets, which
 * means button callbacks need only change the state. The free functions at the end reach the
 * screen through the static instance.
 */
#include "screens/EquipmentUi.h"

#include "equipment/DataManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMyInfo.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemInfoPanel.h"
#include "inventory/ProductManager.h"
#include "inventory/ProductSlot.h"
#include "inventory/ResultPanel.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "shell/GameController.h"

#include <string>

EquipmentUi* EquipmentUi::instance = nullptr;

namespace {
constexpr const char* kChosen = "Images/UI/Button_Blue";
constexpr const char* kPlain = "Images/UI/Button_Grey";

// Runs every frame for a visible panel, so the sprite is assigned only when it differs. A missing
// button or image is skipped.
void Highlight(Button* button, bool chosen) {
    if (!button) return;
    Image* img = button->GetComponent<Image>();
    if (!img) return;
    const auto want = SpriteFactory::Get(chosen ? kChosen : kPlain);
    if (img->sprite != want) img->sprite = want;
}

void SetText(Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}
}  // namespace

void EquipmentUi::Awake() { instance = this; }

void EquipmentUi::Start() {
    instance = this;
    Ref<EquipmentUi> self(this);
    // Each hook runs what the screen hung there before, then ours.
    auto& view = InventoryManager::view;
    // The hook that was there is moved into the capture and runs first, so installing ours does
    // not cut it off. The screen is held by a Ref because the view is static and can outlast it.
    view.refreshDamage = [self, before = view.refreshDamage] {
        if (before) before();
        if (self && self->myInfo) self->myInfo->RefreshDamage();
    };
    view.refreshEquipped = [self, before = view.refreshEquipped] {
        if (before) before();
        if (self && self->myInfo) self->myInfo->RefreshEquipItem();
    };
    view.refreshCharacter = [self, before = view.refreshCharacter] {
        if (before) before();
        if (self && self->myInfo) self->myInfo->RefreshCharacImage();
    };
    view.refreshInventory = [self, before = view.refreshInventory] {
        if (before) before();
        if (!self) return;
        if (self->inventory) self->inventory->RefreshInventory();
        // The crafting list is rebuilt only while its panel is open; the inventory list is
        // refreshed either way.
        if (self->product && self->product->panel.toggle) self->product->RefreshInventory();
    };
    if (InventoryUI* ui = inventory.Get()) ui->Initial();
    if (InventoryMyInfo* info = myInfo.Get()) {
        info->RefreshEquipItem();
        DataManager::playerData.GetAllStat();
        info->RefreshCharacImage();
    }
}

void EquipmentUi::OnDestroy() {
    // The instance is cleared only if it is still this one, so a screen that has already replaced
    // it stays reachable.
    if (instance == this) instance = nullptr;
    // The hooks hold only a weak reference, but an empty hook tells the inventory that nothing is on screen.
    InventoryManager::view = {};
}

bool EquipmentUi::InventoryOpen() const { return inventoryParts.view && inventoryParts.view->info.toggle; }

bool EquipmentUi::CraftOpen() const { return product && product->panel.toggle; }

// OnToggle flips the state, hence the test: calling this with the panel already open leaves it
// open and just refreshes the contents.
void EquipmentUi::OpenInventory() {
    if (UIPanelView* view = inventoryParts.view; view && !view->info.toggle) view->info.OnToggle();
    if (InventoryMyInfo* info = myInfo.Get()) {
        info->RefreshEquipItem();
        DataManager::playerData.GetAllStat();
        info->RefreshCharacImage();
    }
    if (InventoryUI* ui = inventory.Get()) ui->RefreshInventory();
}

// Opening goes through fusion, mode 0, whichever mode is asked for, and then changes over. For
// mode 2 that means OpenFusion followed by ChangeMode(2).
void EquipmentUi::OpenCraft(int mode) {
    ProductManager* m = product.Get();
    if (!m) return;
    m->OpenFusion();
    if (mode != 0) m->ChangeMode(mode);
}

void EquipmentUi::LateUpdate() {
    const std::string gold = GameController::GetShortText(DataManager::playerData.money);
    if (InventoryOpen()) {
        SetText(inventoryParts.goldText, gold);
        const InventoryUI* ui = inventory.Get();
        // The buttons are one ahead of the filter values: button 0 stands for -1 and button 5 for
        // 4. The click handlers in BuildEquipmentUi use the same shift.
        for (int i = 0; i < 6 && ui; ++i) Highlight(inventoryParts.filterButtons[i], ui->kindFilter == i - 1);
        if (ui) SetText(inventoryParts.sortLabel, ui->sortMode == InventoryUI::SortMode::Rank ? "등급순" : "종류순");
    }
    if (CraftOpen()) {
        // No null test is needed, as CraftOpen is false without a manager.
        const ProductManager* m = product.Get();
        SetText(craftParts.goldText, gold);
        for (int i = 0; i < 3; ++i) Highlight(craftParts.tabs[i], static_cast<int>(m->status) == i);
        SetText(craftParts.oneTouchLabel, m->oneTouch ? "바로 선택: 켬" : "바로 선택: 끔");
        int listed = 0;
        // Slots already destroyed may still be in the list and are left out: 12 entries with 2
        // destroyed show as 10.
        for (const auto& s : m->equipmentSlots) listed += s && !s->gameObject()->IsDestroyed() ? 1 : 0;
        SetText(craftParts.countText, "장비 " + std::to_string(listed) + "개");
        if (GameObject* hint = craftParts.destroyEmptyHint)
            if (hint->activeSelf() != (m->DestroyCount() == 0)) hint->SetActive(m->DestroyCount() == 0);
    }
}

// The inventory comes first because the crafting manager and the detail panel are both given a
// reference to it. The result panel has to exist before it is handed to the manager.
EquipmentUi* BuildEquipmentUi(Transform* canvasRoot) {
    GameObject* root = UiFill(canvasRoot, "EquipmentUi");
    auto* ui = root->AddComponent<EquipmentUi>();
    Transform* r = &root->transform();

    ui->inventoryParts = BuildInventoryPanel(r);
    InventoryUI* inventory = ui->inventoryParts.inventory;
    ui->inventory = inventory;
    ui->myInfo = ui->inventoryParts.myInfo;
    inventory->myInfo = ui->inventoryParts.myInfo;

    ui->craftParts = BuildCraftPanel(r);
    ProductManager* product = ui->craftParts.manager;
    ui->product = product;
    product->inventory = inventory;

    ItemInfoPanel* info = BuildItemInfoPanel(r, *inventory);
    ui->infoPanel = info;
    ui->result = BuildResultPanel(r);
    product->resultPanel = ui->result;

    // Both full-screen panels tell the screen when they open and close.
    Ref<EquipmentUi> self(ui);
    if (UIPanelView* view = ui->inventoryParts.view)
        view->onVisibility = [self](bool visible) {
            if (self && self->onVisibility) self->onVisibility(visible);
        };
    // The earlier hook is the one from BuildCraftPanel that shows the panel, so it is kept and run
    // first; replacing it outright would leave the panel hidden.
    product->panel.onVisibility = [self, before = product->panel.onVisibility](bool visible) {
        if (before) before(visible);
        if (self && self->onVisibility) self->onVisibility(visible);
    };

    Ref<InventoryUI> inv(inventory);
    Ref<ProductManager> pm(product);
    Ref<ItemInfoPanel> ip(info);
    for (int i = 0; i < 6; ++i)
        ui->inventoryParts.filterButtons[i]->onClick.Add([inv, i] {
            if (inv) inv->SetKindFilter(i - 1);
        });
    // One button switches between the two orders, choosing whichever is not in use. LateUpdate
    // changes its caption.
    ui->inventoryParts.sortButton->onClick.Add([inv] {
        if (!inv) return;
        if (inv->sortMode == InventoryUI::SortMode::Rank)
            inv->SortItemByEquipment();
        else
            inv->SortItemByRank();
    });
    // The detail panel's confirm button completes a crafting choice made with one-touch off.
    if (Button* choose = inventory->productOkBtn.Get())
        choose->onClick.Add([pm, ip] {
            if (ip) ip->Close();
            if (pm) pm->RealAddItem();
        });
    return ui;
}

// Returns false when no equipment screen exists, so the caller can tell that nothing was opened.
bool OpenInventory() {
    if (!EquipmentUi::instance) return false;
    EquipmentUi::instance->OpenInventory();
    return true;
}

bool OpenCraft(int mode) {
    if (!EquipmentUi::instance) return false;
    EquipmentUi::instance->OpenCraft(mode);
    return true;
}
