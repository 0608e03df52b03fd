#pragma once
// A collider's shape in world space (a circle, or a box turned by an angle) and the exact tests the physics
// queries run on it: point inside, overlap, and the first contact of a moving circle or shape. Plain values,
// no engine state: the queries build one from a collider, tests build them by hand.
//
// Touching counts as overlapping everywhere here (a circle of radius 1 at distance 2 from another of radius 1
// overlaps it), so "within r units" means what it says.

#include "core/MathTypes.h"

#include <cstdint>
#include <optional>

// Where a moving shape first touches a target.
struct ShapeHit {
    float distance = 0.0f;  // world units travelled before the contact; 0 when it overlapped from the start
    Vector2 point;          // contact point on the target's surface (the nearest one for a start overlap)
    Vector2 normal;         // unit surface normal of the target at `point`, pointing back towards the mover
};

struct Shape2D {
    enum class Kind : uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 center;
    float radius = 0.0f;  // circle
    Vector2 halfSize;     // box: half width and half height along its own axes
    float angle = 0.0f;   // box: degrees anticlockwise

    static Shape2D Circle(Vector2 center, float radius);
    static Shape2D Box(Vector2 center, Vector2 halfSize, float angleDegrees = 0.0f);

    // Smallest axis-aligned rectangle around the shape.
    Rect Bounds() const;
    bool Contains(Vector2 p) const;
    // The point of the shape nearest to `p` (`p` itself when inside) and its distance (0 inside).
    Vector2 ClosestPoint(Vector2 p) const;
    float DistanceTo(Vector2 p) const;
    bool Overlaps(const Shape2D& other) const;

    // A circle of `castRadius` moving from `origin` along the unit vector `direction` for up to `maxDistance`:
    // the first contact with this shape, or none. A circle overlapping the shape at `origin` hits at distance
    // 0 with normal -direction; a zero direction or distance only tests that overlap.
    std::optional<ShapeHit> CastCircle(Vector2 origin, float castRadius, Vector2 direction,
                                       float maxDistance) const;
    // `mover` (any shape) translated by `translation`: the first contact with this shape, or none.
    std::optional<ShapeHit> CastShape(const Shape2D& mover, Vector2 translation) const;
};
