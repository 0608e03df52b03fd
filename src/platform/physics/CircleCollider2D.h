#pragma once
// A circle collider. The radius is in the object's local units: the world radius is radius x the larger of
// the object's world scale axes.

#include "physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    // Negative radii are taken as 0.
    void SetRadius(float radius);

protected:
    Shape2D BaseShape() const override { return Shape2D::Circle({}, radius_); }

private:
    float radius_ = 0.5f;
};
