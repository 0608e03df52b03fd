/*
 * Holds a collider's settings and passes its life cycle on to PhysicsWorld. Enabling registers it,
 * disabling unregisters it and destruction makes the world forget it. In between, setters that
 * change a value mark a registered collider dirty, while world-space queries work from the current
 * transform.
 */
#include "physics/Collider2D.h"

#include "core/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <cmath>

namespace {
uint32_t g_nextColliderId = 1;
}

Collider2D::Collider2D() : id_(g_nextColliderId++) {}

Collider2D::~Collider2D() {
    // OnDestroy has normally done this; a collider that dies another way must not leave pointers behind.
    if (registered_ || !pairs_.empty() || fixture_ || trackIndex_ >= 0) PhysicsWorld::Get().Forget(*this, /*deliverExits=*/false);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (registered_) PhysicsWorld::Get().MarkDirty(*this);
}

// With no body recorded, the search through the parents answers instead.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_ ? body_ : gameObject()->GetComponentInParent<Rigidbody2D>();
}

const std::string& Collider2D::tag() const { return gameObject()->tag; }

int Collider2D::layer() const { return gameObject()->layer; }

Shape2D Collider2D::worldShape() const {
    const Transform& t = transform();
    const Vector2 s = t.lossyScale();
    // Mirrored objects have negative scale, which must not give negative sizes: a radius of 0.5 at
    // scale (2, -3) becomes 1.5.
    const Vector2 as{std::fabs(s.x), std::fabs(s.y)};
    Shape2D shape = BaseShape();
    // The offset goes through the whole transform, so it is scaled and turned too.
    shape.center = t.TransformPoint(offset_);
    if (shape.kind == Shape2D::Kind::Circle) {
        shape.radius *= std::max(as.x, as.y);
    } else {
        shape.halfSize = {shape.halfSize.x * as.x, shape.halfSize.y * as.y};
        shape.angle = t.rotation();
    }
    return shape;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return PhysicsWorld::Get().IsTouching(*this, other); }

void Collider2D::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider2D::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

void Collider2D::OnDestroy() { PhysicsWorld::Get().Forget(*this, /*deliverExits=*/true); }
