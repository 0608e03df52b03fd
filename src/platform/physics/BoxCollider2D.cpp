/*
 * Clamps box sides at zero and reports only real size changes.
 */
#include "physics/BoxCollider2D.h"

#include <algorithm>

void BoxCollider2D::SetSize(Vector2 size) {
    size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}
