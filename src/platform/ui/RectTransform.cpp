/*
 * Works out where UI elements lie by walking the chain of parents on each request; no result is
 * cached. Resolve climbs to the root, then Compute derives each rectangle and frame from its
 * parent's on the way back down. Rectangles stay in unscaled pixels, offset by the parent's x and
 * y, while scaling travels separately in UiFrame. The setters change only anchors, pivot,
 * sizeDelta or the Transform's position, which the next request picks up.
 */
#include "ui/RectTransform.h"

#include "core/GameObject.h"
#include "render/Renderer.h"
#include "ui/Canvas.h"

#include <algorithm>

namespace {
constexpr Rect kCanvasRect{0.0f, 0.0f, static_cast<float>(Renderer::kCanvasWidth),
                           static_cast<float>(Renderer::kCanvasHeight)};
}

Rect UiFrame::Apply(const Rect& r) const {
    const Vector2 a = Apply(Vector2{r.x, r.y});
    const Vector2 b = Apply(Vector2{r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners: x 10 and width 100 at scale -1 map to -10 and -110,
    // giving x -110 and width 100.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition(); }

void RectTransform::SetAnchoredPosition(Vector2 p) { transform().SetLocalPosition(p); }

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // With insets 20 and 40 in a parent 1000 wide and pivot 0.5, the width is 940 and the offset
    // -10, so the edges land at 20 and 960.
    sizeDelta = {-(left + right), -(top + bottom)};
    // The pivot's offset moves with the insets so the rectangle sits exactly inside them.
    const Vector2 p{left * (1.0f - pivot.x) - right * pivot.x, top * (1.0f - pivot.y) - bottom * pivot.y};
    SetAnchoredPosition(p);
}

void RectTransform::SetSize(Vector2 size) {
    Rect pr;
    UiFrame pf;
    Resolve(ParentOf(transform()), pr, pf);
    // The anchors already span part of the parent, so only the difference is stored: 300 wide
    // across a full 1000 gives -700. The pivot stays put and the edges move around it.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * pr.width, size.y - (anchorMax.y - anchorMin.y) * pr.height};
}

RectTransform* RectTransform::ParentOf(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (RectTransform* rt = p->gameObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

void RectTransform::Compute(const Rect& pr, const UiFrame& pf, Rect& outRect, UiFrame& outFrame) const {
    // A canvas ignores its own anchors, position and scale, and whatever its parents passed down.
    if (gameObject()->GetComponent<Canvas>()) {
        outRect = kCanvasRect;
        outFrame = UiFrame{};
        return;
    }
    const float minX = pr.x + anchorMin.x * pr.width, maxX = pr.x + anchorMax.x * pr.width;
    const float minY = pr.y + anchorMin.y * pr.height, maxY = pr.y + anchorMax.y * pr.height;
    const float w = (maxX - minX) + sizeDelta.x;
    const float h = (maxY - minY) + sizeDelta.y;
    const Vector2 pos = anchoredPosition();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 over
    // 1000 pixels with pivot 0.5 put it at 500, before the offset is added.
    const float pivotX = minX + (maxX - minX) * pivot.x + pos.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + pos.y;
    outRect = {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
    const Vector2 ls = transform().localScale();
    const Vector2 s{ls.x * visualScale.x, ls.y * visualScale.y};
    // Scaling about the pivot: p -> pivot + (p - pivot) * s, then the parent's frame.
    outFrame.scale = {pf.scale.x * s.x, pf.scale.y * s.y};
    // This offset holds the pivot still: pivot 200 at scale 0.5 in an unscaled parent gives 100,
    // and 100 + 200 * 0.5 is 200 again.
    outFrame.offset = {pf.offset.x + pf.scale.x * pivotX * (1.0f - s.x), pf.offset.y + pf.scale.y * pivotY * (1.0f - s.y)};
}

void RectTransform::Resolve(const RectTransform* rt, Rect& rectInParent, UiFrame& frame) {
    if (!rt) {
        rectInParent = kCanvasRect;
        frame = UiFrame{};
        return;
    }
    Rect pr;
    UiFrame pf;
    Resolve(ParentOf(rt->transform()), pr, pf);
    rt->Compute(pr, pf, rectInParent, frame);
}

Rect RectTransform::rect() const {
    Rect r;
    UiFrame f;
    Resolve(this, r, f);
    return r;
}

UiFrame RectTransform::Frame() const {
    Rect r;
    UiFrame f;
    Resolve(this, r, f);
    return f;
}

Rect RectTransform::CanvasRect() const {
    Rect r;
    UiFrame f;
    Resolve(this, r, f);
    return f.Apply(r);
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    Rect pr;
    UiFrame pf;
    Resolve(ParentOf(transform()), pr, pf);
    Rect r;
    UiFrame f;
    Compute(pr, pf, r, f);
    // Where the pivot is now, in the parent's frame, and where it should be.
    const Vector2 pivotNow{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    const Vector2 target = pf.Inverse(canvasPoint);
    // The element's own scale leaves its pivot in place, so the parent's frame is enough and the
    // distance can be added straight to the anchored position.
    SetAnchoredPosition(anchoredPosition() + (target - pivotNow));
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    Rect r;
    UiFrame f;
    Resolve(this, r, f);
    const Vector2 p = f.Inverse(canvasPoint);
    return {p.x - r.x, p.y - r.y};
}
