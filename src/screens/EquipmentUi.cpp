#include "screens/EquipmentUi.h"

#include "equipment/DataManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMyInfo.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemInfoPanel.h"
#include "inventory/ProductManager.h"
#include "inventory/ProductSlot.h"
#include "inventory/ResultPanel.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AlertDialog.h"
#include "screens/RewardListView.h"
#include "screens/ScreenIds.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "shell/GameController.h"

#include <string>

EquipmentUi* EquipmentUi::instance = nullptr;

namespace {
constexpr const char* kChosen = "Images/UI/Button_Blue";
constexpr const char* kPlain = "Images/UI/Button_Grey";

// Which panel the equipment screen of the command line opens.
bool g_screenOpensCraft = false;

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

void EquipmentUi::Start() {
    instance = this;
    Ref<EquipmentUi> self(this);
    InventoryManager::view.refreshDamage = [self] {
        if (self && self->myInfo) self->myInfo->RefreshDamage();
    };
    InventoryManager::view.refreshEquipped = [self] {
        if (self && self->myInfo) self->myInfo->RefreshEquipItem();
    };
    InventoryManager::view.refreshCharacter = [self] {
        if (self && self->myInfo) self->myInfo->RefreshCharacImage();
    };
    InventoryManager::view.refreshInventory = [self] {
        if (!self) return;
        if (self->inventory) self->inventory->RefreshInventory();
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
    if (instance == this) instance = nullptr;
    // The hooks hold only a weak reference, but an empty hook tells the inventory that nothing is on screen.
    InventoryManager::view = {};
}

bool EquipmentUi::InventoryOpen() const { return inventoryParts.view && inventoryParts.view->info.toggle; }

bool EquipmentUi::CraftOpen() const { return product && product->panel.toggle; }

void EquipmentUi::OpenInventory() {
    if (UIPanelView* view = inventoryParts.view; view && !view->info.toggle) view->info.OnToggle();
    if (InventoryMyInfo* info = myInfo.Get()) {
        info->RefreshEquipItem();
        DataManager::playerData.GetAllStat();
        info->RefreshCharacImage();
    }
    if (InventoryUI* ui = inventory.Get()) ui->RefreshInventory();
}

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
        for (int i = 0; i < 6 && ui; ++i) Highlight(inventoryParts.filterButtons[i], ui->kindFilter == i - 1);
        if (ui) SetText(inventoryParts.sortLabel, ui->sortMode == InventoryUI::SortMode::Rank ? "등급순" : "종류순");
    }
    if (CraftOpen()) {
        const ProductManager* m = product.Get();
        SetText(craftParts.goldText, gold);
        for (int i = 0; i < 3; ++i) Highlight(craftParts.tabs[i], static_cast<int>(m->status) == i);
        SetText(craftParts.oneTouchLabel, m->oneTouch ? "바로 선택: 켬" : "바로 선택: 끔");
        int listed = 0;
        for (const auto& s : m->equipmentSlots) listed += s && !s->gameObject()->IsDestroyed() ? 1 : 0;
        SetText(craftParts.countText, "장비 " + std::to_string(listed) + "개");
        if (GameObject* hint = craftParts.destroyEmptyHint)
            if (hint->activeSelf() != (m->DestroyCount() == 0)) hint->SetActive(m->DestroyCount() == 0);
    }
}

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
    ui->rewards = BuildRewardListView(r);

    Ref<InventoryUI> inv(inventory);
    Ref<ProductManager> pm(product);
    Ref<ItemInfoPanel> ip(info);
    for (int i = 0; i < 6; ++i)
        ui->inventoryParts.filterButtons[i]->onClick.Add([inv, i] {
            if (inv) inv->SetKindFilter(i - 1);
        });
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

void SetEquipmentScreenOpens(bool craft) { g_screenOpensCraft = craft; }

namespace {
// Opens the chosen panel once the screen's components have started.
class EquipmentScreenStart : public Component {
public:
    bool craft = false;
    int frames = 0;
    void Update() override {
        // The equipment panels build their lists in Start; open on the frame after.
        if (++frames < 2) return;
        if (craft)
            OpenCraft(0);
        else
            OpenInventory();
        SetEnabled(false);
    }
};
}  // namespace

void BuildEquipmentScreen(ScreenBuild& build) {
    build.Step([&scene = build.scene] {
        GameObject* canvas = scene.CreateObject("Canvas2");
        canvas->AddComponent<Canvas>();
        Transform* root = &canvas->transform();
        GameObject* screen = UiFill(root, "EquipmentScreen");
        Transform* s = &screen->transform();
        UiImage(UiFill(s, "Background"), "", Color::Rgb8(22, 20, 44), Image::Type::Simple);
        UiLabel(s, "Title", {0.5f, 0.0f}, {0.0f, 300.0f}, {1000.0f, 120.0f}, "장비", 96.0f, TextAlign::MiddleCenter,
                UiColors::gold, true);
        UiButton(s, "OpenInventory", {0.5f, 0.0f}, {0.0f, 700.0f}, {620.0f, 150.0f}, "Images/UI/Button_Blue", "인벤토리",
                 56.0f, [] { OpenInventory(); });
        UiButton(s, "OpenCraft", {0.5f, 0.0f}, {0.0f, 900.0f}, {620.0f, 150.0f}, "Images/UI/Button_Yellow", "장비 제작",
                 56.0f, [] { OpenCraft(0); });
        UiButton(s, "ToLobby", {0.5f, 0.0f}, {0.0f, 1100.0f}, {620.0f, 150.0f}, "Images/UI/Button_Grey", "로비로", 56.0f,
                 [] {
                     if (GameController::instance) GameController::instance->MoveScene(kScreenLobby);
                 });
        BuildEquipmentUi(root);
        BuildAlertDialog(root);
        screen->AddComponent<EquipmentScreenStart>()->craft = g_screenOpensCraft;
    });
}
