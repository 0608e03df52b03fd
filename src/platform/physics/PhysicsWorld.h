#pragma once
// The 2D physics system: owns the Box2D world, keeps it in step with the objects' Rigidbody2D and Collider2D
// components, runs one Box2D step per physics step, and reports contacts to components.
//
// Created on first use (or by Init) and registered with the Engine; it lives until the program ends. Screen
// changes need nothing from it: destroyed objects take their bodies with them (the components' OnDisable /
// OnDestroy remove them).
//
// A physics step (FixedStep, after every FixedUpdate of that step):
//   1. Sync: new or changed colliders and bodies are built; bodies whose transform was moved by hand are
//      teleported; layer changes refilter. Queries run the same sync, so they see this frame's changes.
//   2. MovePosition commands become velocities for this step.
//   3. Crowd layers (SetCrowdLayer): their bodies do not meet each other in Box2D; CrowdSeparation changes
//      their velocities for this step so that they do not move into each other and part where they overlap.
//      A crowd body of one solid circle is not in Box2D at all: the separation also keeps it apart from the
//      dynamic bodies of other layers that meet it (the character).
//   4. b2World::Step. Bodies without a fixture (continuous sensors only) are not in Box2D's step (each would
//      be an island of its own); they move by their velocity beside it, exactly as Box2D would move them.
//      The contact listener only records which pairs began or stopped touching. Crowd bodies out of Box2D
//      move beside it too, against the fixtures of static and kinematic bodies (MoveCrowd), and their
//      contacts with Box2D's fixtures are found on their own grid (CrowdContacts). Crowd bodies
//      that no MovePosition drives lose what is left of the separation's push, so it does not make them
//      coast.
//   5. Dynamic and kinematic bodies write their position back to their transform.
//   6. Continuous sensors (see Rigidbody2D), which Box2D does not see, are tested along the path they took.
//   7. Delivery, outside Box2D: first the trigger exits owed by colliders that were disabled or deactivated
//      since the last step, then every pair that changed, in the order Box2D (or the sensors' tests)
//      reported them: OnTriggerEnter2D / OnTriggerExit2D (one side or both is a trigger) or
//      OnCollisionEnter2D (both solid), to every active and enabled component of each side's object (and of
//      its body's object, for a collider on a child).
//      An enter whose collider was destroyed or disabled in the meantime (say, by an earlier callback of the
//      same step) is dropped; an enter that was delivered is always followed by exactly one exit for a
//      trigger. Callbacks may destroy, deactivate, create and query freely.
//   Exits owed by a collider that is destroyed before the next step are delivered from its OnDestroy, so the
//   other side still gets a live reference.
//
// Main thread only. Nothing here may be called from inside b2World::Step (nothing of ours runs there).

#include "core/Engine.h"
#include "core/MathTypes.h"
#include "physics/Collider2D.h"
#include "physics/CrowdSeparation.h"
#include "physics/FixtureGrid.h"
#include "physics/LayerMask.h"
#include "physics/Shape2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;
class Collider2D;
class Rigidbody2D;
class Transform;

// Internal: the contact state of two colliders, kept while they touch or owe an exit.
struct PhysicsPair {
    Collider2D* a = nullptr;  // the one created first
    Collider2D* b = nullptr;
    int contacts = 0;         // contacts touching now (0 or 1: one fixture a collider)
    bool reported = false;    // enter delivered, exit not yet
    bool sweptHit = false;    // crossed by a continuous sensor: counts as touching at the next delivery
    bool queued = false;      // in the world's list of changed pairs
    uint32_t seen = 0;        // continuous sensors: the last tracking pass that found the pair touching
    uint32_t crowdSeen = 0;   // crowd bodies outside Box2D: the last crowd contact pass that found it touching
                              // (0: none, or its crowd body went back to Box2D since)
    Vector2 point;            // solid pairs: where they began to touch
    Vector2 normal;           // from a towards b
    // Its place in the world's pool of pairs, and how many pairs held that place before it: a change queued
    // for a pair that has ended since finds another generation there.
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool live = false;
    // Where its link lies in a's and in b's list of pairs, so that ending it searches neither list.
    uint32_t linkA = 0, linkB = 0;
};

class PhysicsWorld final : public EngineSystem {
public:
    // The world, created and registered with the Engine on first use.
    static PhysicsWorld& Get();
    static void Init() { Get(); }

    int Order() const override { return -100; }  // physics before any other system's FixedStep
    void FixedStep(float dt) override;

    // Solver passes per step. Box2D suggests 8 and 3; in a crowd of a thousand bodies of radius 0.4
    // pressing on the player, 4 and 1 leave them overlapping by 0.035 on average (0.014 with 8 and 3) and
    // take a fifth less time.
    int velocityIterations = 4;
    int positionIterations = 1;

    // --- For Physics2D ---
    // Brings Box2D up to date with the objects (see step 1 above).
    void Sync();
    // Live colliders on `layerMask` whose Box2D bounds touch `area` (after a Sync), in no particular order.
    void QueryCandidates(const Rect& area, int layerMask, std::vector<Collider2D*>& out);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // A crowd layer's bodies are kept apart by the separation pass instead of Box2D (which then ignores the
    // layer's collisions with itself); turning it off gives them back to Box2D. Contacts of the layer with
    // every other layer, triggers and queries are as before.
    void SetCrowdLayer(int layer, bool crowd);
    bool IsCrowdLayer(int layer) const;
    // The separation pass of a crowd layer (its settings, for tuning and tests).
    CrowdSeparation& crowdSeparation(int layer);

    // --- Figures for tests, benchmarks and the developer panel ---
    int BodyCount() const;
    // Collider pairs touching in Box2D now.
    int TouchingPairCount() const;
    // Crowd pairs the separation passes found touching in the last step.
    int CrowdPairCount() const;

    // --- Called by Collider2D and Rigidbody2D only ---
    void Register(Collider2D& c);    // OnEnable
    void Unregister(Collider2D& c);  // OnDisable: leaves the world now, owes its trigger exits
    void Forget(Collider2D& c, bool deliverExits);  // OnDestroy: delivers what it still owes
    void MarkDirty(Collider2D& c);
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    void Forget(Rigidbody2D& rb);
    void MarkDirty(Rigidbody2D& rb);
    void TeleportNow(Rigidbody2D& rb);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    // Enabled, active, registered, and not on an object that is being destroyed.
    static bool IsLive(const Collider2D& c);

private:
    class Listener;
    struct BodyRecord {
        b2Body* body = nullptr;
        Transform* transform = nullptr;  // the object the body follows
        uint64_t pose = 0;               // transform signature at the last sync or write-back
        int layer = 0;                   // that object's layer field at the last sync (as set, even if invalid)
        Rigidbody2D* rb = nullptr;       // the body's component, or null for a standalone collider's
        Collider2D* owner = nullptr;     // the standalone collider
        uint32_t serial = 0;             // which body this is, never reused while the world lives
        bool crowd = false;              // a crowd body kept out of Box2D (see MoveCrowd)
        float radius = 0.0f;             // the circle around its solid shapes, as the separation sees it
    };
    struct PendingExit {
        Collider2D* stopped;
        Collider2D* other;
    };

    PhysicsWorld();
    void NewWorld();

    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    PhysicsPair& GetPair(Collider2D& x, Collider2D& y);
    // The link to the pair (made if need be) in x's own list.
    Collider2D::PairLink& GetLink(Collider2D& x, Collider2D& y);
    void ClearTouching(PhysicsPair& p);
    void Queue(PhysicsPair& p);
    void ErasePair(PhysicsPair& p);
    void EndPairs(Collider2D& c);

    void Build(Collider2D& c);
    void Detach(Collider2D& c);
    void ReplaceFixture(Collider2D& c, const Shape2D& local);
    void CheckShape(Collider2D& c);
    void Refilter(Collider2D& c);
    b2Fixture* CreateFixture(Collider2D& c, b2Body* body);
    void CreateBody(Rigidbody2D& rb);
    void ApplySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    int AddRecord(const BodyRecord& r);
    void DestroyRecord(int index);
    void ProcessDirtyBodies();

    void ApplyMoves(float dt);
    void SeparateCrowds(float dt);
    bool IsCrowdMember(const Rigidbody2D& rb) const;
    void SetCrowdMember(BodyRecord& r, bool member);
    void MoveCrowd(float dt);
    void IndexCrowd();
    void CrowdContacts();
    void MovePoseBodies(float dt);
    void EndCrowdPushes();
    void WriteBack();
    // Reports each pair of overlapping `areas` whose layers meet (see the .cpp).
    void PairOverlaps(const std::vector<Rect>& areas, const std::vector<int>& layers,
                      const std::function<void(size_t, size_t)>& report) const;
    void TrackSensors();
    static bool IsTracked(const Collider2D& c);
    static bool IsBuilt(const Collider2D& c);
    void Represent(Collider2D& c, b2Body* body);
    void Unrepresent(Collider2D& c);
    void Retrack(Collider2D& c);
    Shape2D BuiltShape(const Collider2D& c) const;
    void Dispatch();
    void DeliverExit(const PendingExit& e);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<BodyRecord> records_;
    std::vector<Collider2D*> childColliders_;  // colliders on a child of their body's object
    std::vector<Collider2D*> tracked_;         // continuous sensors' triggers, which have no fixture
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<Rigidbody2D*> dirtyBodies_;
    // The contact pairs, in chunks that never move (colliders keep pointers to their pairs), places of ended
    // pairs used again. A collider finds its pairs through its own short list, so the pool needs no lookup.
    static constexpr uint32_t kPairChunk = 1024;
    PhysicsPair& PairAt(uint32_t slot) { return pairChunks_[slot / kPairChunk][slot % kPairChunk]; }
    const PhysicsPair& PairAt(uint32_t slot) const { return pairChunks_[slot / kPairChunk][slot % kPairChunk]; }
    std::vector<std::unique_ptr<PhysicsPair[]>> pairChunks_;
    uint32_t pairSlots_ = 0;          // places handed out so far
    std::vector<uint32_t> freePairs_;  // places of ended pairs
    struct PairRef {
        uint32_t slot, generation;
    };
    std::vector<PairRef> dirty_;  // pairs that changed since the last delivery, in order
    std::vector<PairRef> delivering_;
    std::vector<PendingExit> exits_;
    uint16_t collisionMask_[16];
    uint16_t crowdLayers_ = 0;
    CrowdSeparation crowds_[LayerMask::kLayerCount];  // one a layer: each keeps its own pushes from step to step
    std::vector<CrowdSeparation::Body> crowdBodies_;  // one layer's bodies, packed for the pass
    std::vector<int> crowdRecords_;                   // the body record of each entry
    struct CrowdPush {
        b2Body* body;
        Vector2 push;
    };
    std::vector<CrowdPush> freePushes_;  // pushes given to bodies no MovePosition drives, taken back
    bool filterDirty_ = false;
    bool used_ = false;  // bodies were made in world_ since it was created
    uint32_t trackPass_ = 0;
    uint32_t bodySerial_ = 0;
    std::vector<b2Fixture*> fixtureScratch_;
    std::vector<FixtureGrid::Found> foundScratch_;
    std::unique_ptr<FixtureGrid> fixtureGrid_;  // Box2D's fixtures for a storm of triggers, laid out once a step
    // Crowd bodies outside Box2D: how many, their circles where they stand (for contacts, sensors and
    // queries; laid out again after the step and when one of them came, went or was moved by hand), and
    // the still solids they run into (fixtures of static and kinematic bodies), laid out once a step.
    int crowdMembers_ = 0;
    FixtureGrid crowdIndex_;
    std::vector<Shape2D> crowdShapes_;  // by entry of crowdIndex_: the body's circle in world space
    bool crowdIndexDirty_ = true;
    std::vector<PairRef> crowdTouching_;  // the pairs the last crowd contact pass left touching
    FixtureGrid stillGrid_;
    std::vector<FixtureGrid::Entry> entryScratch_;
    std::vector<FixtureGrid::Found> crowdFound_;
    struct StillTouch {
        Collider2D* member;
        b2Fixture* still;
        Vector2 point, normal;  // normal from the still fixture towards the member
    };
    std::vector<StillTouch> stillTouches_;
    uint32_t crowdPass_ = 0;
    // TrackSensors' scratch: a tracked trigger as the pass sees it, and a contact it found this step.
    struct TrackEntry {
        Collider2D* c;
        const b2Body* own;   // its body in Box2D
        Shape2D start, end;  // where the trigger was after the last step, and is now
        Vector2 path;
        bool sweep;          // moved further than its own size: test the whole path
        Rect area;           // around start and end (or end alone)
    };
    struct TrackFresh {
        float distance;
        uint32_t id;
        Collider2D* other;
        bool crossedOnly;  // met on the way but not overlapping at the end
    };
    std::vector<TrackEntry> trackEntries_;
    std::vector<TrackFresh> trackFresh_;
    std::vector<std::pair<size_t, size_t>> trackPartners_;
    std::vector<Rect> trackAreas_;
    std::vector<int> trackLayers_;
};
