#pragma once
// Collider2D: the shape an object has for physics, and Collision2D, what a solid contact reports.
//
// A collider moves with the nearest Rigidbody2D on its object or one of its parents; without one it stands
// alone as a static shape (moving its transform by hand still moves it). It is a trigger (Box2D sensor: it
// reports OnTriggerEnter2D / OnTriggerExit2D and pushes nothing) or solid (bodies push each other and report
// OnCollisionEnter2D). Contacts are reported after the physics step that made them, to the components of both
// objects; see PhysicsWorld.h for the rules.
//
// Disabling the collider (SetEnabled(false)) or its object takes it out of the world at once: queries stop
// finding it, and each trigger it was touching reports OnTriggerExit2D after the next step. The shape follows
// the object's world scale (a circle takes the larger axis), so a template that grows by tweening its scale
// grows its trigger too.

#include "core/Component.h"
#include "core/MathTypes.h"
#include "physics/Shape2D.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class GameObject;
class Rigidbody2D;
struct PhysicsPair;

// A solid contact as one side sees it, passed to OnCollisionEnter2D. Pointers are valid during the call and
// until the end of the frame; keep a Ref to hold on to them longer.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's own collider in the contact
    GameObject* gameObject = nullptr;     // the other object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body; null for a standalone collider
    Vector2 point;                        // world contact point (the middle of the touching points)
    Vector2 normal;                       // unit normal pointing from the other collider towards this one
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    // Trigger or solid. Changing it on a live collider rebuilds it before the next step or query.
    void SetIsTrigger(bool trigger);
    // Shift of the shape from the object's origin, in the object's local units (scaled and turned with it).
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The body the collider moves with: the nearest Rigidbody2D on its object or a parent, or null.
    Rigidbody2D* attachedRigidbody() const;
    // The object's tag and layer (the collider has none of its own).
    const std::string& tag() const;
    int layer() const;
    // The shape as it stands now in world space, worked out from the transforms.
    Shape2D worldShape() const;
    // World-space box around the shape.
    Rect bounds() const { return worldShape().Bounds(); }
    bool OverlapPoint(Vector2 worldPoint) const { return worldShape().Contains(worldPoint); }
    // True from the step that reported the enter until the one that reports the exit (triggers), or while
    // solid shapes touch.
    bool IsTouching(const Collider2D& other) const;
    // Order of creation; queries use it to break ties so that results come in the same order on every run.
    uint32_t creationId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D();
    // The shape centred on the origin, unscaled: a circle of the radius or a box of the size.
    virtual Shape2D BaseShape() const = 0;
    // Subclasses call this when the radius or size changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vector2 offset_;
    uint32_t id_;

    // Physics state, kept by PhysicsWorld.
    bool registered_ = false;    // enabled and known to the world
    bool dirty_ = false;         // in the world's list of colliders to (re)build
    b2Fixture* fixture_ = nullptr;  // null for a tracked trigger
    Rigidbody2D* body_ = nullptr;  // the body the fixture is on, or null for a standalone collider
    int ownRecord_ = -1;         // standalone: index of its own static body in the world's records
    int childIndex_ = -1;        // on a child of its body's object: index in the world's list of those
    uint64_t pose_ = 0;          // transform signature when the shape was last checked (child colliders)
    int builtLayer_ = 0;         // the layer its filter was built for
    int seenLayer_ = 0;          // the object's layer field then (differs for an invalid layer, taken as 0)
    bool tracked_ = false;       // a continuous sensor: no fixture; TrackSensors finds its overlaps
    int trackIndex_ = -1;        // tracked: index in the world's list of those
    Shape2D local_;              // the shape in its body's frame, as built
    // Its object's scale when local_ was worked out (none yet: never equal to a scale).
    Vector2 builtScale_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    // The world's contact pairs this collider is in, each with the other collider beside it: finding the
    // pair with a given collider reads this list alone.
    struct PairLink {
        Collider2D* other;
        PhysicsPair* pair;
        // On the side of the continuous sensor that keeps the pair: the tracking pass that last found it
        // touching, and whether it touches, so that a pass over a pair still touching reads no pair memory.
        uint32_t seen = 0;
        bool touching = false;
    };
    std::vector<PairLink> pairs_;
};
