#pragma once
// The picture of InventoryManager's reward list (what a dismantle or a box pays): a card over a dark layer
// with the rewards popping in one by one as the manager reveals them, and the OK button once all are out.
// It drives the manager's reveal each frame while the list is open.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <vector>

class Button;
class DefaultSlot;
class RectTransform;
class Transform;

class RewardListView : public Component {
public:
    Ref<GameObject> panel;
    Ref<RectTransform> entries;  // where the reward slots go
    Ref<Button> okButton;
    std::vector<Ref<DefaultSlot>> shownSlots;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool visible);
};

// Builds the reward list, hidden, on a canvas of its own (sorting order 40) under `root`, and attaches it to
// InventoryManager::instance's reward panel.
RewardListView* BuildRewardListView(Transform* root);
