/*
 * Clamps the radius at zero and reports only real changes.
 */
#include "physics/CircleCollider2D.h"

#include <algorithm>

void CircleCollider2D::SetRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}
