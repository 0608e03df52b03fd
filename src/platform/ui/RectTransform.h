#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle by anchors, a pivot, an offset and a
// size. UI works in canvas pixels of the 1080 x 1920 portrait canvas with the origin at the top-left and y
// pointing DOWN (as the renderer draws): anchor (0, 0) is the parent's top-left corner, (1, 1) its
// bottom-right, and a positive anchoredPosition.y moves an element down.
//
// The object's Transform carries the rest: parent and children (drawing order = sibling order), the
// anchored position (Transform::localPosition, so position tweens move UI) and the scale about the pivot
// (Transform::localScale, inherited by children, so scale tweens open and close panels). Rotation is not
// applied to UI rectangles.
//
// Rectangles are worked out on demand from the chain of parents, so they are always current; a parent
// without a RectTransform passes its parent's rectangle through. A Canvas object is always the whole canvas.

#include "core/Component.h"
#include "core/MathTypes.h"

// Maps an element's own (unscaled) pixel frame to canvas pixels: canvas = offset + local * scale.
struct UiFrame {
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    Vector2 Apply(Vector2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Vector2 Inverse(Vector2 c) const {
        return {scale.x != 0.0f ? (c.x - offset.x) / scale.x : 0.0f, scale.y != 0.0f ? (c.y - offset.y) / scale.y : 0.0f};
    }
    // `r` (x, y = top-left) in canvas pixels; negative scales are normalised to a positive size.
    Rect Apply(const Rect& r) const;
};

class RectTransform : public Component {
public:
    // Fractions of the parent rectangle; equal min and max pin the element to a point, different ones stretch it.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Fraction of the own rectangle that sits at the anchored position; also the centre of scaling.
    Vector2 pivot{0.5f, 0.5f};
    // Pixels added to the span between the anchors: with pinned anchors, simply the size.
    Vector2 sizeDelta{100.0f, 100.0f};
    // Extra scale about the pivot that is not part of the Transform (a pressed button shrinking), so it never
    // fights a scale tween.
    Vector2 visualScale{1.0f, 1.0f};

    // Pixels from the anchor reference point to the pivot (the Transform's local position).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // Pins the element to one anchor point with this size (anchorMin = anchorMax = anchor).
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt = {0.5f, 0.5f});
    // Fills the parent, inset by the given pixels.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Makes the rectangle this size whatever the anchors (changes sizeDelta).
    void SetSize(Vector2 size);

    // The rectangle in the parent's frame (unscaled pixels, x, y = top-left), from the parent's current rect.
    Rect rect() const;
    Vector2 size() const {
        const Rect r = rect();
        return {r.width, r.height};
    }
    // The rectangle on the canvas after every scale in the chain.
    Rect CanvasRect() const;
    // The frame of this element (its rectangle's coordinates to canvas pixels), with its own scale.
    UiFrame Frame() const;
    // Moves the element so its pivot lands on a canvas point (a tooltip at the pointer, a text over a moving object).
    void SetCanvasPosition(Vector2 canvasPoint);
    // A canvas point in this element's frame, relative to its rectangle's top-left (unscaled pixels).
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;

    // The rectangle and frame that `rt` would give its children; `rt` may be null (the whole canvas).
    static void Resolve(const RectTransform* rt, Rect& rectInParent, UiFrame& frame);
    // The nearest RectTransform above `t` (not `t` itself), or null.
    static RectTransform* ParentOf(const Transform& t);
    // Rect and frame of a child from its parent's rect and frame.
    void Compute(const Rect& parentRect, const UiFrame& parentFrame, Rect& outRect, UiFrame& outFrame) const;
};
