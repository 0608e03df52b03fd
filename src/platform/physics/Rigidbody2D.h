#pragma once
// A body that moves an object's colliders (on the object and its children) as one.
//
//   Dynamic    moved by velocity and pushed by contacts; reports contacts with every other body type
//   Kinematic  moved only by MovePosition / velocity, pushes dynamic bodies, is never pushed. Box2D makes no
//              contact between two kinematic bodies or a kinematic and a static one: such a pair never
//              reports a trigger (unless one side is a continuous sensor), so moving objects that must
//              notice each other are best dynamic
//   Static     does not move by itself (moving its transform still teleports it)
//
// The transform and the body stay in step: a transform moved by hand (its changeCount() changed) teleports the
// body before the next step; after the step, dynamic and kinematic bodies write their position (and, unless
// freezeRotation, their rotation in degrees) back to the transform. The world has no gravity (top-down game).

#include "core/Component.h"
#include "core/MathTypes.h"

#include <cstdint>
#include <vector>

class b2Body;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // Kilograms, spread evenly over the colliders' area. Only dynamic bodies use it. Must be above 0.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // True by default: in a top-down game a bump should not spin a sprite. While frozen, the rotation comes
    // from the transform only.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body at rest for half a second falls asleep and costs nothing until touched. Bodies that static
    // triggers must be able to find while standing still (the player) turn this off.
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);
    // Tunnelling guard for fast triggers (bullets, thrown things). The body's triggers become continuous sensors:
    // after each step they are tested against everything on the layers they meet, at their new place and,
    // when they moved further than their own size (diameter, or the shorter side of a box), along the whole
    // path from the last one. Every collider crossed reports OnTriggerEnter2D in the order crossed (and
    // OnTriggerExit2D after the next step if it was left behind). Box2D does not see these triggers at all
    // (they cost it nothing, which matters with hundreds of bullets), so they also meet kinematic and static
    // colliders. Moves by hand count as paths; SetPosition does not. Ignored on a static body.
    bool continuousSensor() const { return continuousSensor_; }
    void SetContinuousSensor(bool on);

    // World position and rotation (degrees) of the body; the transform's before the body exists.
    Vector2 position() const;
    float rotation() const;
    // Units per second. A body moved by MovePosition reads zero between steps: it does not coast.
    Vector2 velocity() const;
    // Setting a velocity hands the body back to the physics: it keeps moving (there is no drag) until
    // something stops it, and MovePosition no longer clears its velocity.
    void SetVelocity(Vector2 unitsPerSecond);
    // Degrees per second, anticlockwise. Turns the object only while freezeRotation is off.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Moves the body to `target` (world) during the next physics step, as a velocity of (target - position)
    // / step: dynamic bodies are stopped by solid obstacles on the way and push lighter bodies aside. After
    // that step the velocity returns to zero, so a body that is not commanded stands still. The last call
    // before a step wins. On a static body it is a teleport at the next step.
    void MovePosition(Vector2 target);
    // Puts the body (and the transform) at `position` at once, with no sweep from where it was.
    void SetPosition(Vector2 position);

    bool IsSleeping() const;
    void WakeUp();
    // The colliders on this body (built and enabled ones only).
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool freezeRotation_ = true;
    bool sleepingAllowed_ = true;
    bool continuousSensor_ = false;
    Vector2 pendingVelocity_;  // set before the body exists
    float pendingAngularVelocity_ = 0.0f;

    // Physics state, kept by PhysicsWorld.
    bool registered_ = false;
    bool dirty_ = false;
    bool massDirty_ = false;
    b2Body* body_ = nullptr;
    int record_ = -1;
    std::vector<Collider2D*> colliders_;
    bool moveQueued_ = false;
    Vector2 moveTarget_;
    bool positionDriven_ = false;  // moved by MovePosition: its velocity is cleared after each step
    bool sweepValid_ = false;
    Vector2 sweepFrom_;
    uint32_t sweepPass_ = 0;  // the tracking pass that last moved sweepFrom_
    Vector2 sweepPath_;       // the path of that pass
};
