#pragma once
// A hover tooltip for a lobby element: while the pointer is over the element (or a press on it is dragged)
// the tooltip follows the pointer, a little above it, and scales in; it goes when the pointer leaves or
// lifts. A fixed tooltip only scales. Put it on the element; `tooltip` is the tooltip's card, which should
// catch no presses.
//
// Positions are canvas pixels (y down); the tooltip's card sits under the same canvas as the element.

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/MathTypes.h"
#include "core/Object.h"
#include "ui/EventSystem.h"

class ToolTipUI : public Component,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IDragHandler {
public:
    // How far above the pointer the tooltip sits: one world unit on the canvas.
    static constexpr float kLift = 60.0f;

    Ref<GameObject> tooltip;
    bool isFixed = false;
    bool exitDrag = false;
    bool shown = false;

    // Moves the tooltip to the canvas point `pos` (a world unit above it), unless isFixed.
    void updatePos(Vector2 pos);

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override;

private:
    void Show(bool show);
};
