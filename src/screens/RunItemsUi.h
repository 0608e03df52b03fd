#pragma once
// The run screen's run-item UI: the level-up panel with its cards, the item strip of held runes, the item
// toasts, the layer of flying icons and the item tooltip, and the templates of a strip icon, a flying icon
// and a toast. BuildLevelUpUi makes them and links them into an ItemSelectManager; BuildRunItems also makes
// the managers.
//
// Each part is a Canvas of its own under `canvasRoot`, so their drawing order does not depend on what the
// run screen adds to the root later: level-up panel at layout.sortingOrder, then the strip (its icons stay
// pointable during the choice), toasts, flying icons and the tooltip above it.
//
// The item strip sits at the top of the screen. Its sliding panel (RunItemsUi::itemListPanel, to be linked
// as StageController::itemListPanel) rests at world y -48 with its first row of 13 icons visible; further
// rows stack above it, hidden, and StageController's slide moves the panel down by 60 per extra row to show
// them (in this y-down canvas "down" is where the world y numbers grow). `canvasRoot` must therefore sit at
// the world origin unscaled, as a Canvas object does.
//
// Call while building the run screen, on the main thread.

#include "platform/core/GameObject.h"

class ItemSelectManager;
class Transform;

struct RunItemsUiLayout {
    // Sorting order of the level-up panel's canvas; the other parts take the next few orders above it.
    int sortingOrder = 10;
    // Canvas y (pixels from the top) of the strip's visible band, below the run's top bar.
    float stripTop = 150.0f;
};

// What BuildLevelUpUi made (all owned by the scene under `canvasRoot`).
struct RunItemsUi {
    GameObject* levelUpPanel = nullptr;   // hidden until the choice opens
    GameObject* itemStrip = nullptr;      // the clipping band of the strip
    GameObject* itemListPanel = nullptr;  // the sliding panel holding the icons: StageController::itemListPanel
    GameObject* toastParent = nullptr;
    GameObject* flyParent = nullptr;
    GameObject* tooltip = nullptr;        // hidden until a strip icon is pointed at while paused
};

// Builds the UI under `canvasRoot` and links it into `manager`: levelUpPanel, the cards (FindPanels),
// levelText, uiInfo's visibility, itemListTrans, itemImageObject, flyParent, flyItem, the toast controller
// and the item tooltip.
RunItemsUi BuildLevelUpUi(Transform* canvasRoot, ItemSelectManager& manager, const RunItemsUiLayout& layout = {});

// A world object "RunItems" at the origin with the RuneManager and the ItemSelectManager (in that order, so
// the rune counts are ready first), plus BuildLevelUpUi. Returns the item manager; `ui` receives the parts.
ItemSelectManager* BuildRunItems(Transform* canvasRoot, RunItemsUi* ui = nullptr, const RunItemsUiLayout& layout = {});

// Templates (the objects carry their component with its references set).
Prefab MakeItemImageTemplate();   // a 56 x 56 strip icon with its rank glow and count badge
Prefab MakeFlyItemTemplate();     // a 96 x 96 flying icon
Prefab MakeItemAlertTemplate();   // a 560 x 112 toast
