#pragma once
// The picture side of a panel: it owns the panel's UIPanelInfo (open/closed and its place on the game
// controller's panel stack) and shows or hides `panel` with it, so opening through info.OnToggle() and
// closing by the back key (GameController::ABBPanel) both reach the screen.
//
// The smooth variants scale `scaled` (the panel's card; `panel` when unset) in or out over 0.1 s in real
// time, so they also run while the game is paused; like their UIPanelInfo namesakes they touch neither
// `toggle` nor the stack. With popIn set, each opening scales the card in with OnToggleSmooth.
//
// Put the view on an object that stays active (the panel's parent, or the panel itself when it is only ever
// hidden through the view): the hooks are wired when the view is made, not when it wakes.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/UIPanelInfo.h"

#include <functional>

class UIPanelView : public Component {
public:
    UIPanelView();

    UIPanelInfo info;
    Ref<GameObject> panel;   // shown while info.toggle
    Ref<GameObject> scaled;  // what the smooth variants scale; `panel` when null
    bool popIn = true;
    // Called after the panel was shown (true) or hidden (false), whoever did it.
    std::function<void(bool visible)> onVisibility;

    // From the current scale to 1 (in-sine) / to 0 (out-sine), uniformly or along one axis: the width
    // variants go between (0, 1) and (1, 1), the height variants between (1, 0) and (1, 1).
    void OnToggleSmooth();
    void OffToggleSmooth();
    void OnToggleSmoothWidth();
    void OffToggleSmoothWidth();
    void OnToggleSmoothHeight();
    void OffToggleSmoothHeight();

    void OnDestroy() override;

private:
    void Show(bool visible);
    GameObject* Scaled() const;
    void ScaleTo(Vector2 to, bool in);
};
