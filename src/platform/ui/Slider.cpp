/*
 * Turns a press or drag into a value and the value into anchors. Pointer handlers pass the canvas
 * point to SetFromPointer, which makes it a fraction for SetNormalizedValue; SetValue then limits
 * it, stores it, redraws and raises the event. UpdateVisuals goes the other way, from the stored
 * value to the fill and handle.
 */
#include "ui/Slider.h"

#include "core/GameObject.h"
#include "ui/CanvasGroup.h"
#include "ui/FocusNavigator.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

float Slider::Clean(float v) const {
    // The limits may be given in reverse, but std::clamp needs them in ascending order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float c = Clean(v);
    // Compared after cleaning, so a drag beyond the end of the range raises no further events.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A reversed range works: 7.5 between 10 and 0 gives -2.5 /
    // -10 = 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        switch (direction) {
            case Direction::LeftToRight: f->anchorMin = {0, 0}, f->anchorMax = {t, 1}; break;
            case Direction::RightToLeft: f->anchorMin = {1 - t, 0}, f->anchorMax = {1, 1}; break;
            case Direction::TopToBottom: f->anchorMin = {0, 0}, f->anchorMax = {1, t}; break;
            // y points down, so a quarter-full slider spans anchors 0.75 to 1.
            case Direction::BottomToTop: f->anchorMin = {0, 1 - t}, f->anchorMax = {1, 1}; break;
        }
    }
    if (RectTransform* h = handleRect.Get()) {
        const Vector2 p = h->anchoredPosition();
        switch (direction) {
            // The offset along the sliding axis is zeroed to put the pivot on the anchor; the
            // offset across it is kept.
            case Direction::LeftToRight: h->anchorMin = {t, 0}, h->anchorMax = {t, 1}, h->SetAnchoredPosition({0, p.y}); break;
            case Direction::RightToLeft: h->anchorMin = {1 - t, 0}, h->anchorMax = {1 - t, 1}, h->SetAnchoredPosition({0, p.y}); break;
            case Direction::TopToBottom: h->anchorMin = {0, t}, h->anchorMax = {1, t}, h->SetAnchoredPosition({p.x, 0}); break;
            case Direction::BottomToTop: h->anchorMin = {0, 1 - t}, h->anchorMax = {1, 1 - t}, h->SetAnchoredPosition({p.x, 0}); break;
        }
    }
}

void Slider::SetFromPointer(Vector2 canvasPoint) {
    const RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring there puts the handle under
    // the pointer.
    if (RectTransform* h = handleRect.Get()) area = RectTransform::ParentOf(h->transform());
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = RectTransform::ParentOf(f->transform());
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->CanvasRect();
    float t = 0.0f;
    switch (direction) {
        // With x 100 and width 400, a pointer at 200 gives 0.25. An empty rectangle gives 0.
        case Direction::LeftToRight: t = r.width > 0 ? (canvasPoint.x - r.x) / r.width : 0; break;
        case Direction::RightToLeft: t = r.width > 0 ? 1 - (canvasPoint.x - r.x) / r.width : 0; break;
        case Direction::TopToBottom: t = r.height > 0 ? (canvasPoint.y - r.y) / r.height : 0; break;
        case Direction::BottomToTop: t = r.height > 0 ? 1 - (canvasPoint.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(t);
}

void Slider::OnEnable() { FocusNavigator::Register(this); }

void Slider::OnDisable() { FocusNavigator::Unregister(this); }

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}
