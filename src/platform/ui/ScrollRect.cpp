/*
 * Keeps a content rectangle positioned inside a view rectangle. Drag and wheel events work out a
 * trial position, ask CalculateOffset how far it breaks the limits, correct it and hand it to
 * SetContentPosition, the one place that moves the content and raises the event. LateUpdate then
 * either measures the drag speed or, once the drag has ended, uses that speed to coast or spring
 * back. Limits and speeds are in canvas pixels while anchoredPosition is in the parent's units, so
 * each crossing multiplies or divides by ContentScale.
 */
#include "ui/ScrollRect.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Resistance when pulled past an end: the further past, the less the content follows.
float RubberDelta(float over, float viewSize) {
    // An empty view gives no stretch and would otherwise divide by zero. Pulling 100 past the end
    // of a 400 view gives 100 * 0.55 / 400 = 0.1375, so (1 - 1 / 1.1375) * 400, about 48. The
    // result approaches viewSize but never reaches it.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

// A critically damped spring towards `target` (the usual game-programming form).
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or crossed the target, from either side. Landing on it with zero
    // speed keeps the spring from swinging past.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        vel = 0.0f;
    }
    return out;
}

float& Axis(Vector2& v, int i) { return i == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int i) { return i == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// A zero scale is replaced by 1 because callers divide by the result.
Vector2 ScrollRect::ContentScale() const {
    RectTransform* c = content.Get();
    if (!c) return {1.0f, 1.0f};
    RectTransform* parent = RectTransform::ParentOf(c->transform());
    const UiFrame f = parent ? parent->Frame() : UiFrame{};
    return {f.scale.x != 0.0f ? f.scale.x : 1.0f, f.scale.y != 0.0f ? f.scale.y : 1.0f};
}

// Works on a shifted copy of the content's rectangle, so nothing moves. Unrestricted movement and
// disabled axes report zero, which callers take as "within limits".
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 off;
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == MovementType::Unrestricted) return off;
    const Rect view = v->CanvasRect();
    Rect r = c->CanvasRect();
    r.x += delta.x;
    r.y += delta.y;
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        if (cSize <= vSize) return vMin - cMin;  // a short list rests at its start
        if (cMin > vMin) return vMin - cMin;
        // The far end has come inside the view. With a view from 0 to 400 and content 1000 long at
        // -700, the content ends at 300 and must move by +100.
        if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
        return 0.0f;
    };
    if (horizontal) off.x = axis(r.x, r.width, view.x, view.width);
    if (vertical) off.y = axis(r.y, r.height, view.y, view.height);
    return off;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A disabled axis keeps its present coordinate, so callers may compute both axes freely.
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    // Without this test listeners would be called for moves that change nothing.
    if (anchored == now) return;
    c->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {0.0f, 1.0f};
    const Rect view = v->CanvasRect();
    const Rect r = c->CanvasRect();
    const float hiddenX = r.width - view.width, hiddenY = r.height - view.height;
    const float x = hiddenX > 0.0f ? (view.x - r.x) / hiddenX : 0.0f;
    // Canvas y grows downward, hence the inversion. With 600 hidden and the content's top 150
    // above the view's, the result is 1 - 150 / 600 = 0.75. Content pulled past an end gives
    // values outside 0 to 1.
    const float y = hiddenY > 0.0f ? 1.0f - (view.y - r.y) / hiddenY : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect view = v->CanvasRect();
    const Rect r = c->CanvasRect();
    const Vector2 scale = ContentScale();
    Vector2 pos = c->anchoredPosition();
    const float hiddenX = std::max(0.0f, r.width - view.width), hiddenY = std::max(0.0f, r.height - view.height);
    // Adds the distance between the present and the wanted edge to the present position, so the
    // anchors and pivot need not be known here.
    pos.x += ((view.x - std::clamp(p.x, 0.0f, 1.0f) * hiddenX) - r.x) / scale.x;
    pos.y += ((view.y - (1.0f - std::clamp(p.y, 0.0f, 1.0f)) * hiddenY) - r.y) / scale.y;
    SetContentPosition(pos);
    // Leftover speed would carry the content away from the position just set.
    StopMovement();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
void ScrollRect::SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, normalizedPosition().y}); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    // For other buttons dragging_ stays false, which makes OnDrag ignore the whole gesture.
    if (!c || e.button != 0) return;
    dragging_ = true;
    // From where the finger is now (it has already travelled the drag threshold), so the content does not jump.
    pointerStart_ = e.position;
    contentStart_ = c->anchoredPosition();
    velocity_ = {};
    springVelocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    const Vector2 scale = ContentScale();
    // Measured from the start of the drag, not from the last event, so resistance applied earlier
    // is not applied again.
    Vector2 pos{contentStart_.x + (e.position.x - pointerStart_.x) / scale.x,
                contentStart_.y + (e.position.y - pointerStart_.y) / scale.y};
    const Vector2 now = c->anchoredPosition();
    // CalculateOffset starts from where the content is now, so the trial move is pos - now, not
    // the whole drag distance.
    const Vector2 off = CalculateOffset({(pos.x - now.x) * scale.x, (pos.y - now.y) * scale.y});
    pos += Vector2{off.x / scale.x, off.y / scale.y};
    if (movementType == MovementType::Elastic) {
        const Rect view = View()->CanvasRect();
        // The line above put the content exactly at its limit. Subtracting the damped correction
        // moves it back out by the smaller distance: an offset of -100 leaves it about 48 past the
        // edge of a 400 view.
        if (off.x != 0.0f) pos.x -= RubberDelta(off.x, view.width) / scale.x;
        if (off.y != 0.0f) pos.y -= RubberDelta(off.y, view.height) / scale.y;
    }
    SetContentPosition(pos);
}

// velocity_ is kept, so the next LateUpdate can coast with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 scale = ContentScale();
    Vector2 pos = c->anchoredPosition();
    const float step = e.delta.y * scrollSensitivity;
    // The wheel drives one axis, and vertical wins when both are enabled.
    if (vertical) pos.y += step / scale.y;
    else if (horizontal) pos.x += step / scale.x;
    const Vector2 now = c->anchoredPosition();
    const Vector2 off = CalculateOffset({(pos.x - now.x) * scale.x, (pos.y - now.y) * scale.y});
    // The full correction applies in Elastic mode too, so the wheel does not stretch the content
    // past its ends.
    pos += Vector2{off.x / scale.x, off.y / scale.y};
    SetContentPosition(pos);
    StopMovement();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 scale = ContentScale();
    const Vector2 now = c->anchoredPosition();
    if (dt > 0.0f && !dragging_) {
        const Vector2 off = CalculateOffset({});
        // The offset is tested as well as the speed, so content that was resized while at rest is
        // still brought back inside.
        if (off != Vector2{} || velocity_ != Vector2{}) {
            Vector2 pos{now.x * scale.x, now.y * scale.y};  // canvas units from here on
            for (int i = 0; i < 2; ++i) {
                if ((i == 0 && !horizontal) || (i == 1 && !vertical)) continue;
                float& v = Axis(velocity_, i);
                if (movementType == MovementType::Elastic && AxisOf(off, i) != 0.0f) {
                    float& p = Axis(pos, i);
                    // The target is rebuilt from the current offset each frame. The coasting speed
                    // feeds the spring, so a flick runs on past the end before it returns.
                    p = SmoothDamp(p, p + AxisOf(off, i), v, elasticity, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                } else if (inertia) {
                    // The power of dt makes the slowdown independent of frame rate: at 0.135, a
                    // speed of 1000 drops to 135 after one second, however many frames that takes.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    Axis(pos, i) += v * dt;
                } else {
                    v = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                const Vector2 off2 = CalculateOffset({pos.x - now.x * scale.x, pos.y - now.y * scale.y});
                pos += off2;
                // Only the axis that hit its end stops; the other goes on coasting.
                if (off2.x != 0.0f) velocity_.x = 0.0f;
                if (off2.y != 0.0f) velocity_.y = 0.0f;
            }
            SetContentPosition({pos.x / scale.x, pos.y / scale.y});
        }
    }
    const Vector2 after = c->anchoredPosition();
    // havePrev_ skips the first frame, when there is no earlier position to measure from.
    if (dragging_ && inertia && dt > 0.0f && havePrev_) {
        const Vector2 fresh{(after.x - prevPosition_.x) * scale.x / dt, (after.y - prevPosition_.y) * scale.y / dt};
        // Blends in about a sixth of the new speed per frame at 60 frames a second, which evens
        // out jitter and lets the speed fade if the finger rests before release.
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10.0f);
    }
    prevPosition_ = after;
    havePrev_ = true;
}
