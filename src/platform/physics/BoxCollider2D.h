#pragma once
// A box collider, turned with its object. The size is the full width and height in the object's local
// units, scaled by the object's world scale.

#include "physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : size_{std::max(size.x, 0.0f), std::max(size.y, 0.0f)} {}

    Vector2 size() const { return size_; }
    // Negative sides are taken as 0.
    void SetSize(Vector2 size);

protected:
    Shape2D BaseShape() const override { return Shape2D::Box({}, size_ * 0.5f); }

private:
    Vector2 size_ = Vector2::one();
};
