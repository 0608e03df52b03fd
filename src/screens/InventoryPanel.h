#pragma once
// Builders of the inventory screen's pictures: the full-screen inventory panel (the character card with
// the six worn slots, the kind filters and sort button, the scrolling list of pieces, the material row)
// and the item detail panel above it. Both attach to the logic components of src/inventory; the
// EquipmentUi puts them together.

class Button;
class InventoryMyInfo;
class InventoryUI;
class ItemInfoPanel;
class Text;
class Transform;
class UIPanelView;

struct InventoryPanelParts {
    InventoryUI* inventory = nullptr;
    InventoryMyInfo* myInfo = nullptr;
    UIPanelView* view = nullptr;             // the panel's place on the panel stack
    Text* goldText = nullptr;
    Button* sortButton = nullptr;
    Text* sortLabel = nullptr;
    Button* filterButtons[6] = {};           // 전체, then kinds 0 to 4
    Button* closeButton = nullptr;
    Button* statsButton = nullptr;
};

// The inventory panel, hidden, on a canvas of its own (sorting order 10) under `root`.
InventoryPanelParts BuildInventoryPanel(Transform* root);
// The detail panel, hidden, on a canvas of its own (sorting order 30) under `root`, wired to `inventory`
// (its buttons, upgrade block and effects).
ItemInfoPanel* BuildItemInfoPanel(Transform* root, InventoryUI& inventory);
