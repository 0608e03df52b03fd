#pragma once
// The reward list on screen: the panel InventoryManager::ShowItem opens (boxes, gifts, milestones), with one
// row per reward revealed one by one (0.15 s apart, real time), and the OK button (`itemListOkBtn`) that
// shows once the last row is out and closes the list. Pressing a row shows the item tooltip.
//
// One per screen that shows rewards; it drives the inventory manager's reveal each frame while it lives.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <vector>

class Button;
class Text;
class Transform;
class UIPanelInfo;

class RewardListUi : public Component {
public:
    static constexpr int kSortingOrder = 30;

    Ref<GameObject> panel;
    Ref<GameObject> card;
    Ref<GameObject> itemListParent;
    Ref<Button> itemListOkBtn;
    std::vector<Ref<GameObject>> rows;
    // The item tooltip (AlertManager's item fields drawn).
    Ref<GameObject> itemTooltip;
    Ref<Text> tooltipTitle, tooltipInfo, tooltipRank;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A row was pressed at canvas point (x, y) / released.
    void ShowTooltip(int row, float x, float y);
    void HideTooltip();

private:
    void Rebuild();
    void Show(bool visible);
    int builtFor_ = -1;
};

// Builds the list's panel under `canvasRoot` on a canvas of its own. Returns it.
RewardListUi* BuildRewardListUi(Transform* canvasRoot);
