#pragma once
// Builders of the crafting screen's pictures: the full-screen crafting panel (the mode tabs, the fusion,
// dismantle and conversion areas, the hint line, the one-touch switch and the list of pieces) and the
// result panel that reveals a fusion or a conversion. Both attach to the logic components of
// src/inventory; the EquipmentUi puts them together.

class Button;
class GameObject;
class ProductManager;
class ResultPanel;
class Text;
class Transform;

struct CraftPanelParts {
    ProductManager* manager = nullptr;
    Text* goldText = nullptr;
    Button* tabs[3] = {};  // 합성, 분해, 변환
    Button* oneTouchButton = nullptr;
    Text* oneTouchLabel = nullptr;
    Text* countText = nullptr;
    Button* closeButton = nullptr;
    Button* destroyRankButtons[4] = {};
    Button* convertPayButton = nullptr;
    GameObject* destroyEmptyHint = nullptr;  // shown while nothing is chosen for dismantling
};

// The crafting panel, hidden, on a canvas of its own (sorting order 10) under `root`.
CraftPanelParts BuildCraftPanel(Transform* root);
// The result panel, hidden, on a canvas of its own (sorting order 35) under `root`.
ResultPanel* BuildResultPanel(Transform* root);
