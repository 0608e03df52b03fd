#pragma once
// Physics queries on layer masks, and the layer collision table.
//
// Queries see the world as it stands at the call: colliders added, moved by hand, resized or disabled
// earlier in the frame are taken into account. Triggers are found like solid colliders. Colliders that are
// disabled, on inactive objects or on objects destroyed this frame are never found. Shapes are tested
// exactly (a circle query does not find a box whose corner only its bounding box reaches); touching counts.
//
// Order: overlap results nearest first by the distance from the query's centre to each collider's centre,
// casts by the distance travelled; ties go to the collider created first. The same scene gives the same
// order on every run. Pointers in the results are valid until the end of the frame.

#include "core/MathTypes.h"
#include "physics/LayerMask.h"

#include <vector>

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vector2 point;                   // contact point on the collider's surface
    Vector2 normal;                  // surface normal there, pointing back towards the cast
    Vector2 centroid;                // centre of the cast circle at the contact
    float distance = 0.0f;           // world units travelled before the contact; 0 for a start overlap
    float fraction = 0.0f;           // distance / cast length; 0 for a cast of length 0
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = LayerMask::kEverything;

    // Colliders overlapping the circle.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    // The first of those, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    // Colliders overlapping the axis-aligned box of `size` centred on `center`.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, int layerMask = AllLayers);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, int layerMask = AllLayers);
    // The first collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);

    // A circle of `radius` moved from `origin` along `direction` (normalised here) for `distance` units: the
    // first collider it touches. Colliders it overlaps at the start are hit at distance 0. A cast of distance
    // 0 (or with a zero direction) is an overlap query that reports hits.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask = AllLayers);
    // Every collider the cast touches, in the order it touches them.
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask = AllLayers);

    // Whether objects on the two layers (numbers 0 to 15) make contacts at all. Everything meets everything
    // by default. Queries are not affected.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // A crowd layer (number 0 to 15): its bodies stop meeting each other in Box2D and are kept apart by a
    // cheaper separation pass instead (see CrowdSeparation.h); with every other layer they meet as before.
    // Those of one solid circle leave Box2D altogether and are moved, met and found beside it (see
    // PhysicsWorld.h). For layers with thousands of bodies pressing together.
    static void SetCrowdLayer(int layer, bool crowd = true);
    static bool IsCrowdLayer(int layer);
};
