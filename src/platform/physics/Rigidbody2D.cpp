/*
 * Keeps a body's settings and motion requests on the component and passes them on once Box2D has a
 * body for it. Setters for type, mass, freezing, sleep and continuous sensing only store the value
 * and mark a registered component dirty, leaving the rest to PhysicsWorld; velocities go straight
 * to the body when it exists. Getters read the body first and fall back to the transform or the
 * pending values. Enabling registers with PhysicsWorld, disabling unregisters, and destruction
 * makes it forget the component.
 */
#include "physics/Rigidbody2D.h"

#include "core/GameObject.h"
#include "physics/PhysicsWorld.h"

#include <box2d/b2_body.h>

#include <cassert>

Rigidbody2D::~Rigidbody2D() {
    // OnDestroy has normally done this already.
    if (registered_ || body_) PhysicsWorld::Get().Forget(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (registered_) PhysicsWorld::Get().MarkDirty(*this);
}

void Rigidbody2D::SetMass(float kilograms) {
    assert(kilograms > 0.0f && "Rigidbody2D::SetMass needs a mass above 0");
    // The negated test also refuses NaN, which a plain <= 0 check would let through when asserts
    // are compiled out.
    if (!(kilograms > 0.0f) || kilograms == mass_) return;
    mass_ = kilograms;
    massDirty_ = true;
    if (registered_) PhysicsWorld::Get().MarkDirty(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (registered_) PhysicsWorld::Get().MarkDirty(*this);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    if (sleepingAllowed_ == allowed) return;
    sleepingAllowed_ = allowed;
    if (registered_) PhysicsWorld::Get().MarkDirty(*this);
}

void Rigidbody2D::SetContinuousSensor(bool on) {
    if (continuousSensor_ == on) return;
    continuousSensor_ = on;
    // The stored sweep start belongs to the old mode; without this a path could be drawn from a
    // stale place.
    sweepValid_ = false;
    if (registered_) PhysicsWorld::Get().MarkDirty(*this);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().rotation();
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Cancels a MovePosition queued before this call, so the later command wins.
    positionDriven_ = false;
    moveQueued_ = false;
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::MovePosition(Vector2 target) {
    moveTarget_ = target;
    moveQueued_ = true;
    positionDriven_ = true;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    transform().SetPosition(p);
    // A move still queued would carry the body away from the new place at the next step.
    moveQueued_ = false;
    if (body_) PhysicsWorld::Get().TeleportNow(*this);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

void Rigidbody2D::OnDestroy() { PhysicsWorld::Get().Forget(*this); }
