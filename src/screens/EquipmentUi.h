#pragma once
// The equipment screens of the lobby put together: the inventory panel (with the character panel), the item
// detail panel, the crafting panel and the result panel, each on a canvas of its own above the screen's
// (sorting orders 10 to 35, under the alert dialog's 100); a dismantle's rewards go to the screen's reward
// list. While alive it is the inventory manager's view (InventoryManager::view: the attack figure, the worn
// slots, the character and the lists are redrawn when progress changes elsewhere; hooks the screen set
// before are still called), and it keeps the panels' small state on screen: gold, the filter and mode
// buttons, the one-touch switch.
//
// The lobby builds it once under its canvas (BuildEquipmentUi) and its buttons call OpenInventory() and
// OpenCraft(); `--screen inventory` and `--screen craft` open the lobby with one of them open.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "screens/CraftPanel.h"
#include "screens/InventoryPanel.h"

#include <functional>

class InventoryUI;
class InventoryMyInfo;
class ItemInfoPanel;
class ProductManager;
class ResultPanel;
class Transform;
class UIPanelView;

class EquipmentUi : public Component {
public:
    // The one on the shown screen, or null.
    static EquipmentUi* instance;

    InventoryPanelParts inventoryParts;
    CraftPanelParts craftParts;
    Ref<InventoryUI> inventory;
    Ref<InventoryMyInfo> myInfo;
    Ref<ItemInfoPanel> infoPanel;
    Ref<ProductManager> product;
    Ref<ResultPanel> result;
    // Called when the inventory or the crafting panel opens (true) or closes (false); the lobby redraws
    // its archer and moves its menu highlight.
    std::function<void(bool visible)> onVisibility;

    // Opens the inventory (its lists brought up to date).
    void OpenInventory();
    // Opens crafting in mode `mode` (0 fusion, 1 dismantle, 2 conversion).
    void OpenCraft(int mode = 0);
    bool InventoryOpen() const;
    bool CraftOpen() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

// Builds every equipment panel, hidden, under `canvasRoot` (a screen's canvas object). Returns the glue;
// it becomes EquipmentUi::instance.
EquipmentUi* BuildEquipmentUi(Transform* canvasRoot);

// For the lobby's buttons: open the shown screen's inventory / crafting. False (nothing happens) when the
// screen has no equipment panels.
bool OpenInventory();
bool OpenCraft(int mode = 0);
