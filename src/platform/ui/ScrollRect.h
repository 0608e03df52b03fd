#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the element itself when null) along the enabled
// axes. Give the viewport a Mask so content outside it is neither drawn nor hit. Clamped stops the content at
// its ends; Elastic lets it be pulled past them with resistance and springs back; with inertia the content
// coasts after a flick. Content smaller than the viewport rests at the top (left). All motion runs in real
// time, so lists scroll while the game is paused. The mouse wheel scrolls too.

#include "core/Component.h"
#include "core/Event.h"
#include "core/MathTypes.h"
#include "ui/EventSystem.h"

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;        // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 60.0f;  // pixels per wheel step

    // Raised with normalizedPosition whenever the content moved.
    Event<Vector2> onValueChanged;

    // Canvas pixels per second, y down.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0 at the left / bottom end, 1 at the right / top end (the content's start is the top).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float h);
    // How far (canvas pixels) the content must move to be back inside its limits, for a trial move `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    // The content's parent frame scale: canvas pixels per anchoredPosition unit.
    Vector2 ContentScale() const;
    void SetContentPosition(Vector2 anchored);
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Vector2 velocity_;
    Vector2 springVelocity_;
    bool havePrev_ = false;
};
