#include "physics/PhysicsWorld.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "physics/Collider2D.h"
#include "physics/FixtureGrid.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <cassert>
#include <cmath>

// [SECTION] helpers
namespace {
// Box2D misbehaves on shapes of zero size (a polygon of no area has no centroid); a tween that shrinks an
// object to nothing must not poison its body.
constexpr float kMinBuiltSize = 1e-3f;

// Changes whenever the transform or any of its parents changes, or the chain of parents does.
uint64_t PoseSignature(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent()) {
        h = (h ^ t->changeCount()) * 1099511628211ull;
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    }
    return h;
}

Collider2D* FromFixture(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}

int LayerOf(const GameObject& o) {
    if (o.layer >= 0 && o.layer < LayerMask::kLayerCount) return o.layer;
    LogWarn("Physics: the object '{}' has layer {}, outside 0 to {}; it is treated as layer 0", o.name, o.layer,
            LayerMask::kLayerCount - 1);
    return 0;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.0f + std::max(std::fabs(a), std::fabs(b))); }

bool SameShape(const Shape2D& a, const Shape2D& b) {
    return a.kind == b.kind && Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) &&
           Near(a.radius, b.radius) && Near(a.halfSize.x, b.halfSize.x) && Near(a.halfSize.y, b.halfSize.y) &&
           Near(a.angle, b.angle);
}

// The collider's shape in the frame of the object its body follows (`host`), scaled by the world scale.
Shape2D LocalShape(const Collider2D& c, const Shape2D& base, const Transform& host) {
    const Transform& t = c.transform();
    const Vector2 s = t.lossyScale();
    const Vector2 as{std::fabs(s.x), std::fabs(s.y)};
    Shape2D l = base;
    if (l.kind == Shape2D::Kind::Circle)
        l.radius *= std::max(as.x, as.y);
    else
        l.halfSize = {l.halfSize.x * as.x, l.halfSize.y * as.y};
    if (&t == &host) {
        l.center = {c.offset().x * s.x, c.offset().y * s.y};
        l.angle = 0.0f;
    } else {
        l.center = Rotate(t.TransformPoint(c.offset()) - host.position(), -host.rotation());
        l.angle = t.rotation() - host.rotation();
    }
    return l;
}

// A body-frame shape placed by the body's transform.
Shape2D InBody(const Shape2D& local, const b2Transform& xf) {
    Shape2D s = local;
    const b2Vec2 p = b2Mul(xf, b2Vec2(local.center.x, local.center.y));
    s.center = {p.x, p.y};
    if (s.kind == Shape2D::Kind::Box) s.angle = local.angle + xf.q.GetAngle() * Mathf::Rad2Deg;  // circles need none
    return s;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The circle around the body's origin that holds its solid shapes (0 for a body with triggers only).
float CrowdRadius(const b2Body& body) {
    float r = 0.0f;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            r = std::max(r, c->m_p.Length() + c->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < poly->m_count; ++i) r = std::max(r, poly->m_vertices[i].Length() + poly->m_radius);
        }
    }
    return r;
}

class FixtureCollector final : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

void QueryFixtures(b2World& world, const Rect& area, std::vector<b2Fixture*>& out) {
    out.clear();
    FixtureCollector collect(out);
    b2AABB box;
    box.lowerBound.Set(area.x, area.y);
    box.upperBound.Set(area.x + area.width, area.y + area.height);
    world.QueryAABB(&collect, box);
}

// Every active and enabled component of the object that listens to `call`, for as long as the object is not
// being destroyed. The list is re-read each turn: a callback may add components.
template <class F>
void SendToObject(GameObject* o, ComponentCall call, F&& fn) {
    if (!o->Listens(call)) return;
    for (size_t i = 0; i < o->components().size(); ++i) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) return;
        Component* r = o->components()[i].get();
        if (r->Overrides(call) && r->isActiveAndEnabled()) fn(*r);
    }
}
}  // namespace

// [SECTION] listener: records only, never calls game code (Box2D's world is locked while it runs)
class PhysicsWorld::Listener final : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.OnBegin(c); }
    void EndContact(b2Contact* c) override { w_.OnEnd(c); }

private:
    PhysicsWorld& w_;
};

// [SECTION] life of the world
PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: scenes torn down while the program exits still remove their bodies through it, whatever
    // the order in which static objects die.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        Engine::AddSystem(w);
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<Listener>(*this)) {
    NewWorld();
    std::fill(std::begin(collisionMask_), std::end(collisionMask_), static_cast<uint16_t>(0xFFFF));
}

void PhysicsWorld::NewWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world_->SetContactListener(listener_.get());
    // Box2D's time-of-impact pass keeps fast solid bodies out of static ones. Nothing solid here moves more
    // than a fraction of a wall's thickness in a step (fast things are continuous sensors), and the pass walks
    // every contact each step: a fifth of the step's cost in a crowd.
    world_->SetContinuousPhysics(false);
    used_ = false;
    bodySerial_ = 0;
    crowdMembers_ = 0;
    crowdIndexDirty_ = true;
    for (CrowdSeparation& c : crowds_) c.Forget();
}

int PhysicsWorld::BodyCount() const { return world_->GetBodyCount(); }

int PhysicsWorld::TouchingPairCount() const {
    int n = 0;
    for (uint32_t slot = 0; slot < pairSlots_; ++slot) {
        const PhysicsPair& p = PairAt(slot);
        n += p.live && p.contacts > 0 ? 1 : 0;
    }
    return n;
}

bool PhysicsWorld::IsLive(const Collider2D& c) {
    return c.registered_ && c.isActiveAndEnabled() && !c.gameObject()->IsDestroyed();
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    for (const Collider2D::PairLink& link : a.pairs_)
        if (link.other == &b) return link.pair->contacts > 0 || link.pair->reported;
    return false;
}

// [SECTION] colliders and bodies coming and going
void PhysicsWorld::Register(Collider2D& c) {
    assert(!world_->IsLocked() && "a collider was enabled from inside the Box2D step");
    if (c.registered_) return;
    c.registered_ = true;
    MarkDirty(c);
}

void PhysicsWorld::MarkDirty(Collider2D& c) {
    if (!c.registered_ || c.dirty_) return;
    c.dirty_ = true;
    dirtyColliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider2D& c) {
    assert(!world_->IsLocked() && "a collider was disabled from inside the Box2D step");
    if (c.dirty_) {
        c.dirty_ = false;
        std::erase(dirtyColliders_, &c);
    }
    if (!c.registered_) return;
    c.registered_ = false;
    EndPairs(c);
    Detach(c);
}

void PhysicsWorld::Forget(Collider2D& c, bool deliverExits) {
    Unregister(c);
    EndPairs(c);  // nothing should be left, but a dangling pair would outlive the collider
    std::vector<PendingExit> owed;
    for (size_t i = 0; i < exits_.size();) {
        if (exits_[i].stopped == &c || exits_[i].other == &c) {
            owed.push_back(exits_[i]);
            exits_.erase(exits_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (deliverExits)
        for (const PendingExit& e : owed) DeliverExit(e);
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
    assert(!world_->IsLocked() && "a body was enabled from inside the Box2D step");
    if (rb.registered_) return;
    rb.registered_ = true;
    MarkDirty(rb);
    // Colliders here and below may have stood alone or waited for a body: let them find this one.
    for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>()) MarkDirty(*c);
}

void PhysicsWorld::MarkDirty(Rigidbody2D& rb) {
    if (!rb.registered_ || rb.dirty_) return;
    const int layer = rb.gameObject()->layer;
    if (rb.record_ >= 0 && (records_[static_cast<size_t>(rb.record_)].crowd || IsCrowdLayer(layer))) crowdIndexDirty_ = true;
    rb.dirty_ = true;
    dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    assert(!world_->IsLocked() && "a body was disabled from inside the Box2D step");
    if (rb.dirty_) {
        rb.dirty_ = false;
        std::erase(dirtyBodies_, &rb);
    }
    if (!rb.registered_) return;
    rb.registered_ = false;
    const std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) {
        EndPairs(*c);
        Detach(*c);
        MarkDirty(*c);  // still enabled: it waits for the body, or stands alone if the body is going away
    }
    if (rb.record_ >= 0) DestroyRecord(rb.record_);
    rb.body_ = nullptr;
    rb.moveQueued_ = false;
    rb.positionDriven_ = false;
    rb.sweepValid_ = false;
    rb.pendingVelocity_ = {};
    rb.pendingAngularVelocity_ = 0.0f;
}

void PhysicsWorld::Forget(Rigidbody2D& rb) { Unregister(rb); }

void PhysicsWorld::TeleportNow(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const Transform& t = rb.transform();
    const Vector2 p = t.position();
    rb.body_->SetTransform(b2Vec2(p.x, p.y), t.rotation() * Mathf::Deg2Rad);
    if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
    records_[static_cast<size_t>(rb.record_)].pose = PoseSignature(&t);
    if (records_[static_cast<size_t>(rb.record_)].crowd) crowdIndexDirty_ = true;
    rb.sweepFrom_ = p;
    rb.sweepValid_ = true;
}

int PhysicsWorld::AddRecord(const BodyRecord& r) {
    records_.push_back(r);
    records_.back().serial = ++bodySerial_;
    return static_cast<int>(records_.size()) - 1;
}

void PhysicsWorld::DestroyRecord(int index) {
    const size_t i = static_cast<size_t>(index);
    BodyRecord& r = records_[i];
    if (r.crowd) {
        --crowdMembers_;
        crowdIndexDirty_ = true;
    }
    world_->DestroyBody(r.body);  // Box2D ends its contacts; their pairs are already gone
    if (r.rb) {
        r.rb->record_ = -1;
        r.rb->body_ = nullptr;
    }
    if (r.owner) r.owner->ownRecord_ = -1;
    if (i + 1 != records_.size()) {
        records_[i] = records_.back();
        if (records_[i].rb) records_[i].rb->record_ = index;
        if (records_[i].owner) records_[i].owner->ownRecord_ = index;
    }
    records_.pop_back();
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    const Vector2 p = t.position();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() * Mathf::Deg2Rad;
    def.fixedRotation = rb.freezeRotation_;
    def.allowSleep = rb.sleepingAllowed_;
    def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
    def.angularVelocity = rb.pendingAngularVelocity_ * Mathf::Deg2Rad;
    rb.body_ = world_->CreateBody(&def);
    used_ = true;
    rb.record_ = AddRecord({rb.body_, &rb.transform(), PoseSignature(&t), rb.gameObject()->layer, &rb, nullptr});
    rb.sweepValid_ = false;
    rb.massDirty_ = true;
}

void PhysicsWorld::ApplySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (b->GetType() != ToB2(rb.type_)) {
        b->SetType(ToB2(rb.type_));
        rb.massDirty_ = true;
    }
    if (b->IsFixedRotation() != rb.freezeRotation_) {
        b->SetFixedRotation(rb.freezeRotation_);
        rb.massDirty_ = true;
    }
    if (b->IsSleepingAllowed() != rb.sleepingAllowed_) b->SetSleepingAllowed(rb.sleepingAllowed_);
    if (rb.massDirty_) ApplyMass(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    if (rb.body_->GetType() != b2_dynamicBody) return;
    // The mass is spread evenly over the colliders' area; the centre of mass stays at the object's origin
    // so that a body pushed off-centre turns about the point its sprite is drawn around.
    float area = 0.0f, inertia = 0.0f;
    for (const Collider2D* c : rb.colliders_) {
        const Shape2D& s = c->local_;
        const float d2 = s.center.sqrMagnitude();
        if (s.kind == Shape2D::Kind::Circle) {
            const float r = std::max(s.radius, kMinBuiltSize);
            const float a = Mathf::PI * r * r;
            area += a;
            inertia += a * (0.5f * r * r + d2);
        } else {
            const float hx = std::max(s.halfSize.x, kMinBuiltSize), hy = std::max(s.halfSize.y, kMinBuiltSize);
            const float a = 4.0f * hx * hy;
            area += a;
            inertia += a * ((hx * hx + hy * hy) / 3.0f + d2);
        }
    }
    b2MassData md;
    md.mass = rb.mass_;
    md.center.SetZero();
    md.I = area > 0.0f ? inertia * (rb.mass_ / area) : rb.mass_ * 0.125f;
    rb.body_->SetMassData(&md);
}

void PhysicsWorld::ProcessDirtyBodies() {
    std::vector<Rigidbody2D*> bodies;
    bodies.swap(dirtyBodies_);
    for (Rigidbody2D* rb : bodies) {
        rb->dirty_ = false;
        if (!rb->registered_) continue;
        if (!rb->body_)
            CreateBody(*rb);
        ApplySettings(*rb);
        for (Collider2D* c : rb->colliders_) Retrack(*c);
        // A body without a fixture (only continuous sensors, or no collider) is nothing to Box2D's solver but
        // one more island a step: it stays out of the step and MovePoseBodies moves it.
        const bool solid = rb->body_->GetFixtureList() != nullptr || rb->type_ == RigidbodyType2D::Static;
        // A crowd body of one solid circle leaves Box2D too: the crowd's own passes move it (MoveCrowd).
        const bool member = solid && IsCrowdMember(*rb);
        BodyRecord& r = records_[static_cast<size_t>(rb->record_)];
        r.radius = CrowdRadius(*rb->body_);
        if (r.crowd != member) SetCrowdMember(r, member);
        const bool enabled = solid && !member;
        if (rb->body_->IsEnabled() != enabled) rb->body_->SetEnabled(enabled);
    }
}

// For the layer in c.builtLayer_ (Represent and Refilter keep it).
b2Fixture* PhysicsWorld::CreateFixture(Collider2D& c, b2Body* body) {
    const int layer = c.builtLayer_;
    b2FixtureDef def;
    def.density = 0.0f;  // mass is ours to set (ApplyMass); Box2D's own would follow the shapes' areas
    def.friction = 0.0f; // seen from above nothing rubs: the player slides along walls
    def.restitution = 0.0f;
    def.isSensor = c.isTrigger_;
    def.filter.categoryBits = static_cast<uint16_t>(1u << layer);
    def.filter.maskBits = collisionMask_[layer];
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    const Shape2D& s = c.local_;
    if (s.kind == Shape2D::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = std::max(s.radius, kMinBuiltSize);
        def.shape = &circle;
        return body->CreateFixture(&def);
    }
    b2PolygonShape box;
    box.SetAsBox(std::max(s.halfSize.x, kMinBuiltSize), std::max(s.halfSize.y, kMinBuiltSize),
                 b2Vec2(s.center.x, s.center.y), s.angle * Mathf::Deg2Rad);
    def.shape = &box;
    return body->CreateFixture(&def);
}

void PhysicsWorld::Build(Collider2D& c) {
    GameObject* o = c.gameObject();
    if (o->IsDestroyed()) return;  // goes away at the end of the frame anyway
    Rigidbody2D* rb = nullptr;
    for (Transform* t = &c.transform(); t && !rb; t = t->parent()) rb = t->gameObject()->GetComponent<Rigidbody2D>();
    if (rb && !rb->registered_) {  // its body is disabled: the collider waits for it
        Detach(c);
        return;
    }
    if (rb && !rb->body_) {
        CreateBody(*rb);
        MarkDirty(*rb);
    }
    const Transform& host = rb ? rb->transform() : c.transform();
    const Shape2D local = LocalShape(c, c.BaseShape(), host);
    c.builtScale_ = c.transform().lossyScale();
    if (IsBuilt(c) && c.body_ == rb && SameShape(local, c.local_) &&
        (c.fixture_ ? c.fixture_->IsSensor() == c.isTrigger_ : c.isTrigger_)) {
        Retrack(c);
        return;  // nothing else changed that matters
    }
    Detach(c);
    c.local_ = local;
    b2Body* body;
    if (rb) {
        body = rb->body_;
        c.body_ = rb;
        rb->colliders_.push_back(&c);
        rb->massDirty_ = true;
        MarkDirty(*rb);
    } else {
        const Vector2 p = host.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = host.rotation() * Mathf::Deg2Rad;
        body = world_->CreateBody(&def);
        used_ = true;
        c.ownRecord_ = AddRecord({body, &c.transform(), PoseSignature(&host), o->layer, nullptr, &c});
    }
    Represent(c, body);
    if (&host != &c.transform()) {
        c.childIndex_ = static_cast<int>(childColliders_.size());
        childColliders_.push_back(&c);
        c.pose_ = PoseSignature(&c.transform());
    }
}

void PhysicsWorld::Detach(Collider2D& c) {
    if (IsBuilt(c)) {
        if (c.body_) {
            Rigidbody2D& rb = *c.body_;
            std::erase(rb.colliders_, &c);
            Unrepresent(c);
            rb.massDirty_ = true;
            MarkDirty(rb);
        } else if (c.ownRecord_ >= 0) {
            DestroyRecord(c.ownRecord_);  // takes the fixture with it
        }
        c.fixture_ = nullptr;
    }
    c.body_ = nullptr;
    if (c.childIndex_ >= 0) {
        const size_t i = static_cast<size_t>(c.childIndex_);
        childColliders_[i] = childColliders_.back();
        childColliders_[i]->childIndex_ = c.childIndex_;
        childColliders_.pop_back();
        c.childIndex_ = -1;
    }
}

void PhysicsWorld::ReplaceFixture(Collider2D& c, const Shape2D& local) {
    c.local_ = local;
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);  // Box2D ends its contacts; the pairs stay, so nothing is reported twice
        c.fixture_ = CreateFixture(c, body);
    }
    if (c.body_) {
        c.body_->massDirty_ = true;
        MarkDirty(*c.body_);
    }
}

void PhysicsWorld::CheckShape(Collider2D& c) {
    const Transform& host = c.body_ ? c.body_->transform() : c.transform();
    // On its body's own object a collider's shape in the body's frame follows the object's scale alone (its
    // size and offset changing rebuild it anyway): moved or turned, most often an arrow flying, it keeps it.
    const Vector2 scale = c.transform().lossyScale();
    if (&host == &c.transform() && scale == c.builtScale_) return;
    const Shape2D local = LocalShape(c, c.BaseShape(), host);
    c.builtScale_ = scale;
    if (!SameShape(local, c.local_)) ReplaceFixture(c, local);
}

void PhysicsWorld::Refilter(Collider2D& c) {
    const int layer = LayerOf(*c.gameObject());
    c.builtLayer_ = layer;
    c.seenLayer_ = c.gameObject()->layer;
    if (!c.fixture_) return;  // a tracked trigger reads the layer table itself
    b2Filter f = c.fixture_->GetFilterData();
    f.categoryBits = static_cast<uint16_t>(1u << layer);
    f.maskBits = collisionMask_[layer];
    c.fixture_->SetFilterData(f);
}

bool PhysicsWorld::IsTracked(const Collider2D& c) {
    return c.isTrigger_ && c.body_ && c.body_->continuousSensor_ && c.body_->type_ != RigidbodyType2D::Static;
}

bool PhysicsWorld::IsBuilt(const Collider2D& c) { return c.fixture_ || c.trackIndex_ >= 0; }

void PhysicsWorld::Represent(Collider2D& c, b2Body* body) {
    c.builtLayer_ = LayerOf(*c.gameObject());
    c.seenLayer_ = c.gameObject()->layer;
    c.tracked_ = IsTracked(c);
    if (!c.tracked_) {
        c.fixture_ = CreateFixture(c, body);
        return;
    }
    c.trackIndex_ = static_cast<int>(tracked_.size());
    tracked_.push_back(&c);
    c.body_->sweepValid_ = false;  // its first pass starts the path here
}

void PhysicsWorld::Unrepresent(Collider2D& c) {
    if (c.fixture_) {
        // Box2D ends its contacts; the pairs stay, so a rebuilt collider that still touches reports nothing.
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    if (c.trackIndex_ >= 0) {
        const size_t i = static_cast<size_t>(c.trackIndex_);
        tracked_[i] = tracked_.back();
        tracked_[i]->trackIndex_ = c.trackIndex_;
        tracked_.pop_back();
        c.trackIndex_ = -1;
    }
    c.tracked_ = false;
}

void PhysicsWorld::Retrack(Collider2D& c) {
    if (!IsBuilt(c) || !c.body_ || c.tracked_ == IsTracked(c)) return;
    if (c.tracked_) {
        // Box2D takes over: its contacts begin in the next step, before anything is delivered, so a pair
        // that stays touching reports nothing.
        for (const Collider2D::PairLink& link : c.pairs_) {
            PhysicsPair* p = link.pair;
            if (p->contacts == 0) continue;
            p->contacts = 0;
            ClearTouching(*p);
            Queue(*p);
        }
    }
    Unrepresent(c);
    Represent(c, c.body_->body_);
}

// The collider's shape where its body now stands.
Shape2D PhysicsWorld::BuiltShape(const Collider2D& c) const {
    const b2Body* body = c.body_ ? c.body_->body_ : records_[static_cast<size_t>(c.ownRecord_)].body;
    return InBody(c.local_, body->GetTransform());
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    assert(layer1 >= 0 && layer1 < LayerMask::kLayerCount && layer2 >= 0 && layer2 < LayerMask::kLayerCount &&
           "IgnoreLayerCollision takes layer numbers (0 to 15), not masks");
    if (layer1 < 0 || layer1 >= LayerMask::kLayerCount || layer2 < 0 || layer2 >= LayerMask::kLayerCount) return;
    auto set = [&](int a, int b) {
        if (ignore)
            collisionMask_[a] = static_cast<uint16_t>(collisionMask_[a] & ~(1u << b));
        else
            collisionMask_[a] = static_cast<uint16_t>(collisionMask_[a] | (1u << b));
    };
    set(layer1, layer2);
    set(layer2, layer1);
    filterDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 >= LayerMask::kLayerCount || layer2 < 0 || layer2 >= LayerMask::kLayerCount)
        return false;
    return (collisionMask_[layer1] & (1u << layer2)) == 0;
}

// [SECTION] sync
void PhysicsWorld::Sync() {
    assert(!world_->IsLocked() && "physics was touched from inside the Box2D step");
    // Box2D's results follow the order of its internal lists, which carry over from whatever the world held
    // before. A world that has emptied out is replaced, so that a scene built again plays the same way (same
    // seed, same run), also twice in one process.
    if (used_ && records_.empty()) NewWorld();
    if (filterDirty_) {
        filterDirty_ = false;
        for (const BodyRecord& r : records_) {
            for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) Refilter(*FromFixture(f));
            if (r.rb) MarkDirty(*r.rb);  // whether it is a crowd body out of Box2D may have changed
        }
    }
    ProcessDirtyBodies();
    std::vector<Collider2D*> colliders;
    colliders.swap(dirtyColliders_);
    for (Collider2D* c : colliders) {
        c->dirty_ = false;
        if (c->registered_) Build(*c);
    }

    // Transforms moved by hand since the last look.
    for (BodyRecord& r : records_) {
        const uint64_t sig = PoseSignature(r.transform);
        if (sig != r.pose) {
            r.pose = sig;
            const Vector2 p = r.transform->position();
            r.body->SetTransform(b2Vec2(p.x, p.y), r.transform->rotation() * Mathf::Deg2Rad);
            if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
            if (r.crowd) crowdIndexDirty_ = true;
            // The scale may have changed with it.
            if (r.rb) {
                for (Collider2D* c : r.rb->colliders_)
                    if (c->childIndex_ < 0) CheckShape(*c);
            } else {
                CheckShape(*r.owner);
            }
        }
        const int layer = r.transform->gameObject()->layer;
        if (layer != r.layer) {
            r.layer = layer;
            if (r.rb) {
                for (Collider2D* c : r.rb->colliders_)
                    if (c->childIndex_ < 0) Refilter(*c);
                MarkDirty(*r.rb);
            } else {
                Refilter(*r.owner);
            }
        }
    }
    for (Collider2D* c : childColliders_) {
        const uint64_t sig = PoseSignature(&c->transform());
        if (sig != c->pose_) {
            c->pose_ = sig;
            CheckShape(*c);
        }
        if (c->gameObject()->layer != c->seenLayer_) {
            Refilter(*c);
            if (c->body_) MarkDirty(*c->body_);
        }
    }
    ProcessDirtyBodies();  // masses of bodies whose colliders changed above
}

void PhysicsWorld::QueryCandidates(const Rect& area, int layerMask, std::vector<Collider2D*>& out) {
    Sync();
    QueryFixtures(*world_, area, fixtureScratch_);
    for (b2Fixture* f : fixtureScratch_) {
        Collider2D* c = FromFixture(f);
        if ((layerMask & (1 << c->builtLayer_)) != 0 && IsLive(*c)) out.push_back(c);  // Sync refreshed the layer
    }
    // Crowd bodies out of Box2D, from their own index.
    if (crowdMembers_ > 0) {
        if (crowdIndexDirty_) IndexCrowd();
        b2AABB box;
        box.lowerBound.Set(area.x, area.y);
        box.upperBound.Set(area.x + area.width, area.y + area.height);
        crowdIndex_.Query(box, crowdFound_);
        for (const FixtureGrid::Found& f : crowdFound_) {
            Collider2D* c = reinterpret_cast<Collider2D*>(f.user);
            if ((layerMask & (1 << c->builtLayer_)) != 0 && IsLive(*c)) out.push_back(c);
        }
    }
    // Tracked triggers are not in Box2D's tree: a few hundred at most, looked at one by one.
    for (Collider2D* c : tracked_)
        if ((layerMask & (1 << c->builtLayer_)) != 0 && BuiltShape(*c).Bounds().Overlaps(area) && IsLive(*c))
            out.push_back(c);
}

// [SECTION] the step
void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0.0f)) return;
    Sync();
    ApplyMoves(dt);
    SeparateCrowds(dt);
    const size_t beforeStep = dirty_.size();
    world_->Step(dt, velocityIterations, positionIterations);
    const size_t afterStep = dirty_.size();
    MovePoseBodies(dt);
    MoveCrowd(dt);
    EndCrowdPushes();
    WriteBack();
    CrowdContacts();
    // The crowd's new contacts are met before those of Box2D's step: one order, the same on every run.
    std::rotate(dirty_.begin() + static_cast<std::ptrdiff_t>(beforeStep), dirty_.begin() + static_cast<std::ptrdiff_t>(afterStep),
                dirty_.end());
    TrackSensors();
    Dispatch();
}

void PhysicsWorld::ApplyMoves(float dt) {
    for (BodyRecord& r : records_) {
        if (!r.rb || !r.rb->moveQueued_) continue;
        Rigidbody2D& rb = *r.rb;
        rb.moveQueued_ = false;
        const Vector2 target = rb.moveTarget_;
        if (r.body->GetType() == b2_staticBody) {
            r.transform->SetPosition(target);
            r.body->SetTransform(b2Vec2(target.x, target.y), r.body->GetAngle());
            r.pose = PoseSignature(r.transform);
            continue;
        }
        const b2Vec2 p = r.body->GetPosition();
        r.body->SetLinearVelocity(b2Vec2((target.x - p.x) / dt, (target.y - p.y) / dt));
        r.body->SetAwake(true);
    }
}

// [SECTION] crowds

void PhysicsWorld::SetCrowdLayer(int layer, bool crowd) {
    assert(layer >= 0 && layer < LayerMask::kLayerCount && "SetCrowdLayer takes a layer number (0 to 15)");
    if (layer < 0 || layer >= LayerMask::kLayerCount) return;
    if (crowd)
        crowdLayers_ = static_cast<uint16_t>(crowdLayers_ | (1u << layer));
    else
        crowdLayers_ = static_cast<uint16_t>(crowdLayers_ & ~(1u << layer));
    IgnoreLayerCollision(layer, layer, crowd);
}

bool PhysicsWorld::IsCrowdLayer(int layer) const {
    return layer >= 0 && layer < LayerMask::kLayerCount && (crowdLayers_ & (1u << layer)) != 0;
}

CrowdSeparation& PhysicsWorld::crowdSeparation(int layer) {
    assert(layer >= 0 && layer < LayerMask::kLayerCount && "crowdSeparation takes a layer number (0 to 15)");
    return crowds_[std::clamp(layer, 0, LayerMask::kLayerCount - 1)];
}

int PhysicsWorld::CrowdPairCount() const {
    int n = 0;
    for (const CrowdSeparation& c : crowds_) n += c.LastPairCount();
    return n;
}

void PhysicsWorld::SeparateCrowds(float dt) {
    freePushes_.clear();
    if (crowdLayers_ == 0) return;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if ((crowdLayers_ & (1u << layer)) == 0) continue;
        crowdBodies_.clear();
        crowdRecords_.clear();
        bool outside = false;
        for (size_t i = 0; i < records_.size(); ++i) {
            const BodyRecord& r = records_[i];
            if (!r.rb || r.layer != layer) continue;
            const float radius = r.radius;
            if (!(radius > 0.0f)) continue;
            const b2Body& b = *r.body;
            if (b.GetType() == b2_staticBody) continue;
            const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
            const float inverseMass = b.GetType() == b2_dynamicBody && b.GetMass() > 0.0f ? 1.0f / b.GetMass() : 0.0f;
            crowdBodies_.push_back({{p.x, p.y}, {v.x, v.y}, radius, inverseMass, r.serial, r.crowd, false});
            crowdRecords_.push_back(static_cast<int>(i));
            outside |= r.crowd;
        }
        // The bodies of other layers that meet the crowd (the character) join as circles, with their mass:
        // Box2D no longer sees them meet the crowd bodies that left it.
        if (outside) {
            for (size_t i = 0; i < records_.size(); ++i) {
                const BodyRecord& r = records_[i];
                if (r.crowd || !r.rb || r.layer == layer || !(r.radius > 0.0f)) continue;  // solids only
                const b2Body& b = *r.body;
                if (b.GetType() != b2_dynamicBody || !b.IsEnabled()) continue;
                bool meets = false;
                for (const b2Fixture* f = b.GetFixtureList(); f && !meets; f = f->GetNext())
                    meets = !f->IsSensor() && (f->GetFilterData().maskBits & (1u << layer)) &&
                            (collisionMask_[layer] & f->GetFilterData().categoryBits);
                if (!meets) continue;
                const float radius = r.radius;
                const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
                const float inverseMass = b.GetMass() > 0.0f ? 1.0f / b.GetMass() : 0.0f;
                crowdBodies_.push_back({{p.x, p.y}, {v.x, v.y}, radius, inverseMass, r.serial, false, true});
                crowdRecords_.push_back(static_cast<int>(i));
            }
        }
        crowds_[layer].Solve(crowdBodies_, dt);
        for (size_t k = 0; k < crowdBodies_.size(); ++k) {
            const BodyRecord& r = records_[static_cast<size_t>(crowdRecords_[k])];
            const b2Vec2 was = r.body->GetLinearVelocity();
            const Vector2 now = crowdBodies_[k].velocity;
            if (now.x == was.x && now.y == was.y) continue;
            r.body->SetLinearVelocity(b2Vec2(now.x, now.y));
            if (!r.rb->positionDriven_) freePushes_.push_back({r.body, {now.x - was.x, now.y - was.y}});
        }
    }
}

bool PhysicsWorld::IsCrowdMember(const Rigidbody2D& rb) const {
    // One solid circle, dynamic, on a crowd layer that meets no other crowd layer (two crowds out of Box2D
    // would not meet each other).
    if (rb.type_ != RigidbodyType2D::Dynamic || !rb.body_) return false;
    const b2Fixture* f = rb.body_->GetFixtureList();
    if (!f || f->GetNext() || f->IsSensor() || f->GetShape()->GetType() != b2Shape::e_circle) return false;
    const int layer = FromFixture(const_cast<b2Fixture*>(f))->builtLayer_;
    return IsCrowdLayer(layer) && (collisionMask_[layer] & crowdLayers_ & ~(1u << layer)) == 0;
}

void PhysicsWorld::SetCrowdMember(BodyRecord& r, bool member) {
    r.crowd = member;
    crowdMembers_ += member ? 1 : -1;
    crowdIndexDirty_ = true;
    if (member) {
        r.body->SetAwake(true);  // out of Box2D nothing puts it to sleep, or wakes it
        return;
    }
    // Back in Box2D, whose contacts begin in the next step, before anything is delivered: a pair that
    // stays touching reports nothing.
    for (const Collider2D* c : r.rb->colliders_)
        for (const Collider2D::PairLink& link : c->pairs_) {
            PhysicsPair* p = link.pair;
            if (link.other->tracked_) continue;
            p->crowdSeen = 0;  // no longer the crowd passes' to end
            if (p->contacts == 0) continue;
            p->contacts = 0;
            Queue(*p);
        }
}

namespace {
const b2Transform kIdentity(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));

// The member's circle in world space.
b2CircleShape MemberCircle(const b2Fixture& f, const b2Transform& xf) {
    b2CircleShape c = *static_cast<const b2CircleShape*>(f.GetShape());
    c.m_p = b2Mul(xf, c.m_p);
    return c;
}

b2AABB CircleBox(const b2CircleShape& c) {
    b2AABB box;
    box.lowerBound.Set(c.m_p.x - c.m_radius, c.m_p.y - c.m_radius);
    box.upperBound.Set(c.m_p.x + c.m_radius, c.m_p.y + c.m_radius);
    return box;
}

bool Meet(const b2Filter& a, const b2Filter& b) {
    return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
}

// Box2D's manifold of a shape (A, at xfA) and a circle in world space (B), as its contact would make it.
b2Manifold Collide(const b2Shape& a, const b2Transform& xfA, const b2CircleShape& worldCircle) {
    b2Manifold m;
    m.pointCount = 0;
    if (a.GetType() == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(&a), xfA, &worldCircle, kIdentity);
    else if (a.GetType() == b2Shape::e_polygon)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&a), xfA, &worldCircle, kIdentity);
    return m;
}
}  // namespace

void PhysicsWorld::MoveCrowd(float dt) {
    stillTouches_.clear();
    if (crowdMembers_ == 0) return;
    // The still solids the crowd can run into: fixtures of static and kinematic bodies in Box2D on layers
    // a crowd meets, where they stand after its step.
    uint16_t met = 0;
    for (int l = 0; l < LayerMask::kLayerCount; ++l)
        if (crowdLayers_ & (1u << l)) met = static_cast<uint16_t>(met | collisionMask_[l]);
    entryScratch_.clear();
    for (const BodyRecord& r : records_) {
        if (r.crowd) continue;
        b2Body* b = r.body;
        if (b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() || (f->GetFilterData().categoryBits & met) == 0) continue;
            b2AABB box = f->GetAABB(0);
            for (int k = 1; k < f->GetShape()->GetChildCount(); ++k) box.Combine(f->GetAABB(k));
            entryScratch_.push_back({box, {f, b, f->GetUserData().pointer, f->GetFilterData().categoryBits}});
        }
    }
    stillGrid_.Build(entryScratch_);
    const bool walls = !entryScratch_.empty();

    entryScratch_.clear();
    crowdShapes_.clear();
    // Each crowd body moves by its velocity as Box2D would move it (its limits on a step's travel and turn),
    // in steps no longer than half its radius where it could meet a wall, so that a knock-back does not carry
    // it through one; after each, it is put out of what it overlaps (to Box2D's resting depth) and loses the
    // part of its velocity that runs into it.
    for (BodyRecord& r : records_) {
        if (!r.crowd) continue;
        b2Body* b = r.body;
        b2Fixture* fixture = b->GetFixtureList();
        if (!fixture) continue;  // its collider just left: the next sync gives it back to MovePoseBodies
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        const b2Vec2 travel = dt * v;
        if (b2Dot(travel, travel) > b2_maxTranslationSquared) v *= b2_maxTranslation / travel.Length();
        const float turn = dt * w;
        if (turn * turn > b2_maxRotationSquared) w *= b2_maxRotation / std::fabs(turn);
        const b2Vec2 start = b->GetPosition();
        const float startAngle = b->GetAngle();
        // A body that does not turn (a crowd's do not) skips the sine, cosine and arc tangent: at an angle of
        // zero (either sign) they give back exactly what they were given.
        const float angle = startAngle + dt * w;
        b2Transform xf;
        xf.p = start + dt * v;
        if (angle == 0.0f) {
            xf.q.s = angle;
            xf.q.c = 1.0f;
        } else {
            xf.q.Set(angle);
        }
        const float endAngle = angle == 0.0f ? angle : xf.q.GetAngle();
        const b2Vec2 v0 = v;
        if (walls) {
            const float radius = fixture->GetShape()->m_radius;
            const float length = (dt * v).Length();
            const int steps = length > 0.5f * radius ? std::min(static_cast<int>(std::ceil(length / (0.5f * radius))), 32) : 1;
            const b2Filter filter = fixture->GetFilterData();
            Collider2D* member = FromFixture(fixture);
            b2Vec2 p = start;
            for (int step = 0; step < steps; ++step) {
                p += (dt / static_cast<float>(steps)) * v;
                xf.p = p;
                const bool last = step + 1 == steps;
                // Until nothing pushes it any more (a corner's second wall may push it back into the first),
                // three rounds at most; the touches of the last step's final round are its contacts.
                const size_t touchesBefore = stillTouches_.size();
                for (int round = 0; round < 3; ++round) {
                    if (last) stillTouches_.resize(touchesBefore);
                    const b2CircleShape at = MemberCircle(*fixture, xf);
                    stillGrid_.Query(CircleBox(at), crowdFound_);
                    bool moved = false;
                    for (const FixtureGrid::Found& found : crowdFound_) {
                        const b2Fixture* still = found.fixture;
                        if (!Meet(still->GetFilterData(), filter)) continue;
                        const b2CircleShape circle = MemberCircle(*fixture, xf);
                        const b2Transform& sx = found.body->GetTransform();
                        const b2Manifold m = Collide(*still->GetShape(), sx, circle);
                        if (m.pointCount == 0) continue;
                        b2WorldManifold wm;
                        wm.Initialize(&m, sx, still->GetShape()->m_radius, kIdentity, circle.m_radius);
                        const float depth = -b2_linearSlop - wm.separations[0];
                        if (depth > 0.0f) {
                            p += depth * wm.normal;
                            xf.p = p;
                            moved = true;
                        }
                        const float into = b2Dot(v, wm.normal);
                        if (into < 0.0f) v -= into * wm.normal;
                        if (last)
                            stillTouches_.push_back({member, const_cast<b2Fixture*>(still), {wm.points[0].x, wm.points[0].y},
                                                     {wm.normal.x, wm.normal.y}});
                    }
                    if (!moved) break;
                }
            }
        }
        if (xf.p.x != start.x || xf.p.y != start.y || endAngle != startAngle) b->SetTransform(xf.p, endAngle);
        if (v.x != v0.x || v.y != v0.y || b->GetLinearVelocity().x != v.x || b->GetLinearVelocity().y != v.y)
            b->SetLinearVelocity(v);
        if (w != b->GetAngularVelocity()) b->SetAngularVelocity(w);
        const b2CircleShape circle = MemberCircle(*fixture, xf);
        entryScratch_.push_back({CircleBox(circle), {fixture, b, fixture->GetUserData().pointer, fixture->GetFilterData().categoryBits}});
        crowdShapes_.push_back(Shape2D::Circle({circle.m_p.x, circle.m_p.y}, circle.m_radius));
    }
    crowdIndex_.Build(entryScratch_, /*byCentre=*/true);
    crowdIndexDirty_ = false;
}

void PhysicsWorld::IndexCrowd() {
    crowdIndexDirty_ = false;
    entryScratch_.clear();
    crowdShapes_.clear();
    for (const BodyRecord& r : records_) {
        if (!r.crowd) continue;
        b2Fixture* f = r.body->GetFixtureList();
        if (!f) continue;
        const b2CircleShape circle = MemberCircle(*f, r.body->GetTransform());
        entryScratch_.push_back({CircleBox(circle), {f, r.body, f->GetUserData().pointer, f->GetFilterData().categoryBits}});
        crowdShapes_.push_back(Shape2D::Circle({circle.m_p.x, circle.m_p.y}, circle.m_radius));
    }
    crowdIndex_.Build(entryScratch_, /*byCentre=*/true);
}

void PhysicsWorld::CrowdContacts() {
    if (crowdMembers_ == 0) return;
    if (crowdIndexDirty_) IndexCrowd();
    const uint32_t pass = ++crowdPass_;
    const size_t before = crowdTouching_.size();
    const auto touch = [this, pass](Collider2D& other, Collider2D& member, bool solid, Vector2 point, Vector2 normal) {
        PhysicsPair& p = GetPair(other, member);
        if (p.crowdSeen != pass) crowdTouching_.push_back({p.slot, p.generation});
        p.crowdSeen = pass;
        if (p.contacts > 0) return;
        p.contacts = 1;
        if (solid) {
            p.point = point;
            p.normal = &other == p.a ? normal : -normal;  // given from the other towards the member
        }
        Queue(p);
    };
    // The walls and other still solids, as the crowd's moves found them.
    for (const StillTouch& t : stillTouches_) touch(*FromFixture(t.still), *t.member, true, t.point, t.normal);
    // Box2D's other fixtures that meet a crowd: every sensor, and the solids of dynamic bodies.
    uint16_t met = 0;
    for (int l = 0; l < LayerMask::kLayerCount; ++l)
        if (crowdLayers_ & (1u << l)) met = static_cast<uint16_t>(met | collisionMask_[l]);
    for (const BodyRecord& r : records_) {
        if (r.crowd) continue;
        b2Body* b = r.body;
        if (!b->IsEnabled()) continue;
        const bool dynamic = b->GetType() == b2_dynamicBody;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const bool sensor = f->IsSensor();
            if ((!sensor && !dynamic) || (f->GetFilterData().categoryBits & met) == 0) continue;
            b2AABB box = f->GetAABB(0);
            for (int k = 1; k < f->GetShape()->GetChildCount(); ++k) box.Combine(f->GetAABB(k));
            crowdIndex_.Query(box, crowdFound_);
            if (crowdFound_.empty()) continue;
            Collider2D& other = *FromFixture(f);
            const b2Filter filter = f->GetFilterData();
            for (const FixtureGrid::Found& found : crowdFound_) {
                const b2Fixture* mf = found.fixture;
                if (!Meet(filter, mf->GetFilterData())) continue;
                Collider2D& member = *reinterpret_cast<Collider2D*>(found.user);
                b2CircleShape circle = MemberCircle(*mf, found.body->GetTransform());
                if (sensor || mf->IsSensor()) {
                    if (b2TestOverlap(f->GetShape(), 0, &circle, 0, b->GetTransform(), kIdentity))
                        touch(other, member, false, {}, {});
                    continue;
                }
                // Kept apart by the separation, the two come to rest just touching: a slop of Box2D's
                // resting depth keeps that a touch.
                circle.m_radius += b2_linearSlop;
                const b2Manifold m = Collide(*f->GetShape(), b->GetTransform(), circle);
                if (m.pointCount == 0) continue;
                b2WorldManifold wm;
                wm.Initialize(&m, b->GetTransform(), f->GetShape()->m_radius, kIdentity, circle.m_radius);
                Vector2 point;
                for (int k = 0; k < m.pointCount; ++k) point += Vector2{wm.points[k].x, wm.points[k].y};
                point = point / static_cast<float>(m.pointCount);
                touch(other, member, true, point, {wm.normal.x, wm.normal.y});
            }
        }
    }
    // What the crowd bodies no longer touch: pairs the last pass left touching that this one did not see
    // (a pair that ended meanwhile has another generation in its place).
    for (size_t k = 0; k < before; ++k) {
        PhysicsPair& p = PairAt(crowdTouching_[k].slot);
        if (p.generation != crowdTouching_[k].generation || p.crowdSeen == pass || p.crowdSeen == 0 || p.contacts == 0)
            continue;
        p.contacts = 0;
        Queue(p);
    }
    crowdTouching_.erase(crowdTouching_.begin(), crowdTouching_.begin() + static_cast<std::ptrdiff_t>(before));
}

void PhysicsWorld::EndCrowdPushes() {
    // A body driven by MovePosition has its velocity cleared after every step anyway; any other one loses
    // what is left of the push, so that it does not coast on: no more than the push, and only what still
    // runs its way (a wall may have taken it already).
    for (const CrowdPush& c : freePushes_) {
        const float length = c.push.magnitude();
        if (!(length > 0.0f)) continue;
        const b2Vec2 along(c.push.x / length, c.push.y / length);
        const b2Vec2 v = c.body->GetLinearVelocity();
        const float left = std::clamp(b2Dot(v, along), 0.0f, length);
        c.body->SetLinearVelocity(v - left * along);
    }
    freePushes_.clear();
}

void PhysicsWorld::MovePoseBodies(float dt) {
    // As Box2D moves a body that touches nothing (the world has no gravity and bodies no damping), its
    // limits on a step's travel and turn included.
    for (BodyRecord& r : records_) {
        b2Body* b = r.body;
        if (!r.rb || r.crowd || b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        if (v.x == 0.0f && v.y == 0.0f && w == 0.0f) continue;
        const b2Vec2 travel = dt * v;
        if (b2Dot(travel, travel) > b2_maxTranslationSquared) {
            v *= b2_maxTranslation / travel.Length();
            b->SetLinearVelocity(v);
        }
        const float turn = dt * w;
        if (turn * turn > b2_maxRotationSquared) {
            w *= b2_maxRotation / std::fabs(turn);
            b->SetAngularVelocity(w);
        }
        b->SetTransform(b->GetPosition() + dt * v, b->GetAngle() + dt * w);
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyRecord& r : records_) {
        if (!r.rb || r.body->GetType() == b2_staticBody) continue;
        Rigidbody2D& rb = *r.rb;
        if (r.body->IsAwake()) {
            Transform& t = *r.transform;
            const b2Vec2 p = r.body->GetPosition();
            const Vector2 pos{p.x, p.y};
            if (t.position() != pos) t.SetPosition(pos);
            if (!rb.freezeRotation_) {
                const float degrees = r.body->GetAngle() * Mathf::Rad2Deg;
                if (t.rotation() != degrees) t.SetRotation(degrees);
            }
            r.pose = PoseSignature(&t);
        }
        // A commanded body does not coast: pushes move it within the step and no further.
        if (rb.positionDriven_) r.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

// Every pair of `areas` that overlap and whose layers meet, each once, in no particular order. A uniform grid
// of cells about twice the typical area's size: an area goes into each cell it covers, and a pair is looked
// at only in the cells both cover, and only when the layer table lets their layers meet; it is reported in
// the one cell that holds the corner where their overlap begins. So the work follows the pairs that really
// share space (a sort and sweep along one axis goes quadratic when a volley lines up along it). The few
// areas that would cover very many cells (a long sweep, a large box) are tested against all the others.
void PhysicsWorld::PairOverlaps(const std::vector<Rect>& areas, const std::vector<int>& layers,
                                const std::function<void(size_t, size_t)>& report) const {
    const size_t n = areas.size();
    if (n < 2) return;
    const auto meet = [&](size_t i, size_t j) { return (collisionMask_[layers[i]] & (1u << layers[j])) != 0; };
    const auto overlap = [&](size_t i, size_t j) {
        const Rect& a = areas[i];
        const Rect& b = areas[j];
        return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
    };

    std::vector<float> extents(n);
    for (size_t i = 0; i < n; ++i) extents[i] = std::max(areas[i].width, areas[i].height);
    std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(n / 2), extents.end());
    const float cell = std::clamp(2.0f * extents[n / 2], 0.25f, 64.0f);
    const auto cellOf = [cell](float v) {
        return static_cast<int32_t>(std::clamp(std::floor(v / cell), -1073741824.0f, 1073741823.0f));
    };
    constexpr int64_t kMaxCellsPerArea = 64;

    struct Slot {
        uint64_t cell;  // (x, y) of the cell
        int layer;
        uint32_t entry;
    };
    const auto key = [](int32_t cx, int32_t cy) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
    };
    std::vector<Slot> slots;
    slots.reserve(n * 2);
    std::vector<size_t> large;
    for (size_t i = 0; i < n; ++i) {
        const Rect& a = areas[i];
        const int32_t x0 = cellOf(a.x), x1 = cellOf(a.x + a.width), y0 = cellOf(a.y), y1 = cellOf(a.y + a.height);
        if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > kMaxCellsPerArea) {
            large.push_back(i);
            continue;
        }
        for (int32_t cx = x0; cx <= x1; ++cx)
            for (int32_t cy = y0; cy <= y1; ++cy) slots.push_back({key(cx, cy), layers[i], static_cast<uint32_t>(i)});
    }
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.layer != b.layer ? a.layer < b.layer : a.entry < b.entry;
    });

    // Within one cell: the runs of each layer, and the pairs of runs whose layers meet.
    std::vector<std::pair<size_t, size_t>> runs;  // [begin, end) into slots, one layer each
    for (size_t begin = 0; begin < slots.size();) {
        size_t end = begin;
        while (end < slots.size() && slots[end].cell == slots[begin].cell) ++end;
        runs.clear();
        for (size_t r = begin; r < end;) {
            size_t e = r;
            while (e < end && slots[e].layer == slots[r].layer) ++e;
            runs.emplace_back(r, e);
            r = e;
        }
        const uint64_t here = slots[begin].cell;
        const auto test = [&](size_t i, size_t j) {
            if (!overlap(i, j)) return;
            // Reported where the overlap begins, so a pair that shares several cells counts once.
            const float ox = std::max(areas[i].x, areas[j].x), oy = std::max(areas[i].y, areas[j].y);
            if (key(cellOf(ox), cellOf(oy)) == here) report(i, j);
        };
        for (size_t a = 0; a < runs.size(); ++a) {
            for (size_t b = a; b < runs.size(); ++b) {
                const size_t ea = slots[runs[a].first].entry, eb = slots[runs[b].first].entry;
                if (!meet(ea, eb) && !meet(eb, ea)) continue;
                for (size_t p = runs[a].first; p < runs[a].second; ++p)
                    for (size_t q = a == b ? p + 1 : runs[b].first; q < runs[b].second; ++q)
                        test(slots[p].entry, slots[q].entry);
            }
        }
        begin = end;
    }
    // The large areas against everything (each pair of two large ones once).
    std::vector<bool> isLarge(n, false);
    for (size_t i : large) isLarge[i] = true;
    for (size_t i : large)
        for (size_t j = 0; j < n; ++j) {
            if (j == i || (isLarge[j] && j < i)) continue;
            if ((meet(i, j) || meet(j, i)) && overlap(i, j)) report(i, j);
        }
}

void PhysicsWorld::TrackSensors() {
    if (tracked_.empty()) return;
    const uint32_t pass = ++trackPass_;

    // Scratch kept between steps: a storm of arrows allocates nothing here.
    using Entry = TrackEntry;
    using Fresh = TrackFresh;
    std::vector<Entry>& entries = trackEntries_;
    entries.clear();
    uint32_t trackedLayers = 0;
    for (Collider2D* c : tracked_) {
        if (!IsLive(*c)) continue;
        Rigidbody2D& rb = *c->body_;
        if (rb.sweepPass_ != pass) {  // one path a body: its triggers move together
            const b2Vec2 bp = rb.body_->GetPosition();
            const Vector2 to{bp.x, bp.y};
            rb.sweepPath_ = rb.sweepValid_ ? to - rb.sweepFrom_ : Vector2{};
            rb.sweepFrom_ = to;
            rb.sweepValid_ = true;
            rb.sweepPass_ = pass;
        }
        Entry e;
        e.c = c;
        e.own = rb.body_;
        e.end = InBody(c->local_, rb.body_->GetTransform());
        e.path = rb.sweepPath_;
        // Moving no more than its own size, the shapes of two steps in a row touch, and the test at each
        // step's end misses only grazes at the sides of the path.
        const float size = 2.0f * (e.end.kind == Shape2D::Kind::Circle ? e.end.radius
                                                                       : std::min(e.end.halfSize.x, e.end.halfSize.y));
        e.sweep = e.path.magnitude() > size;
        e.start = e.end;
        e.start.center -= e.path;
        e.area = e.sweep ? Union(e.start.Bounds(), e.end.Bounds()) : e.end.Bounds();
        entries.push_back(e);
        trackedLayers |= 1u << c->builtLayer_;
    }

    // Tracked triggers meeting each other (none of them is in Box2D's tree). Each pair is kept by the trigger
    // created first.
    std::vector<std::pair<size_t, size_t>>& partners = trackPartners_;  // (keeper, other), indices into entries
    partners.clear();
    bool trackedLayersMeet = false;
    for (int l = 0; l < LayerMask::kLayerCount; ++l)
        if ((trackedLayers & (1u << l)) && (collisionMask_[l] & trackedLayers)) trackedLayersMeet = true;
    if (trackedLayersMeet) {
        std::vector<Rect>& areas = trackAreas_;
        std::vector<int>& layers = trackLayers_;
        areas.resize(entries.size());
        layers.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            areas[i] = entries[i].area;
            layers[i] = entries[i].c->builtLayer_;
        }
        PairOverlaps(areas, layers, [&](size_t i, size_t j) {
            const Entry& x = entries[i];
            const Entry& y = entries[j];
            if (x.c->body_ == y.c->body_) return;
            if (x.c->creationId() < y.c->creationId())
                partners.emplace_back(i, j);
            else
                partners.emplace_back(j, i);
        });
        std::sort(partners.begin(), partners.end());
    }

    // Many triggers share one grid over Box2D's fixtures (only those a tracked layer meets); a few ask its tree.
    const bool useGrid = FixtureGrid::Pays(entries.size(), static_cast<size_t>(world_->GetProxyCount()));
    if (useGrid) {
        if (!fixtureGrid_) fixtureGrid_ = std::make_unique<FixtureGrid>();
        uint16_t met = 0;
        for (int l = 0; l < LayerMask::kLayerCount; ++l)
            if (trackedLayers & (1u << l)) met = static_cast<uint16_t>(met | collisionMask_[l]);
        fixtureGrid_->Build(*world_, met);
    }

    std::vector<Fresh>& fresh = trackFresh_;
    size_t nextPartner = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        Collider2D* c = e.c;
        fresh.clear();
        auto consider = [&](Collider2D* o, const Shape2D& target) {
            const bool overlaps = target.Overlaps(e.end);
            if ((!overlaps && !e.sweep) || !IsLive(*o)) return;
            if (overlaps) {
                Collider2D::PairLink& link = GetLink(*c, *o);
                link.seen = pass;
                if (link.touching) return;  // touching since an earlier step
                PhysicsPair& p = *link.pair;
                p.seen = pass;
                link.touching = true;
                if (p.contacts > 0) return;
                p.contacts = 1;
                float at = 0.0f;
                if (e.sweep)
                    if (auto hit = target.CastShape(e.start, e.path)) at = hit->distance;
                fresh.push_back({at, o->creationId(), o, false});
            } else if (auto hit = target.CastShape(e.start, e.path)) {
                fresh.push_back({hit->distance, o->creationId(), o, true});
            }
        };
        if (useGrid) {
            b2AABB box;
            box.lowerBound.Set(e.area.x, e.area.y);
            box.upperBound.Set(e.area.x + e.area.width, e.area.y + e.area.height);
            fixtureGrid_->Query(box, foundScratch_);
        } else {
            QueryFixtures(*world_, e.area, fixtureScratch_);
            foundScratch_.clear();
            for (b2Fixture* f : fixtureScratch_)
                foundScratch_.push_back({f, f->GetBody(), f->GetUserData().pointer, f->GetFilterData().categoryBits});
        }
        const uint16_t meets = collisionMask_[c->builtLayer_];
        for (const FixtureGrid::Found& f : foundScratch_) {
            // Cheap tests on what the grid copied first: collider and fixture memory is what makes a crowd slow.
            if (f.body == e.own || (f.category & meets) == 0) continue;
            Collider2D* o = reinterpret_cast<Collider2D*>(f.user);
            consider(o, InBody(o->local_, f.body->GetTransform()));
        }
        if (crowdMembers_ > 0) {  // the crowd bodies out of Box2D, after Box2D's own, their circles packed
            b2AABB box;
            box.lowerBound.Set(e.area.x, e.area.y);
            box.upperBound.Set(e.area.x + e.area.width, e.area.y + e.area.height);
            crowdIndex_.Query(box, crowdFound_);
            for (const FixtureGrid::Found& f : crowdFound_) {
                if (f.body == e.own || (f.category & meets) == 0) continue;
                consider(reinterpret_cast<Collider2D*>(f.user), crowdShapes_[f.item]);
            }
        }
        for (; nextPartner < partners.size() && partners[nextPartner].first == i; ++nextPartner) {
            const Entry& other = entries[partners[nextPartner].second];
            consider(other.c, other.end);
        }
        // Pairs this trigger keeps that it no longer overlaps.
        for (Collider2D::PairLink& link : c->pairs_) {
            if (link.seen == pass || !link.touching) continue;  // still touching, or not kept here
            const Collider2D* o = link.other;
            if (o->tracked_ && o->creationId() < c->creationId()) continue;  // the other one keeps it
            link.touching = false;
            PhysicsPair* p = link.pair;
            if (p->contacts > 0) {
                p->contacts = 0;
                Queue(*p);
            }
        }
        // New contacts in the order the path met them.
        std::sort(fresh.begin(), fresh.end(), [](const Fresh& x, const Fresh& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.id < y.id;
        });
        for (const Fresh& x : fresh) {
            PhysicsPair& p = GetPair(*c, *x.other);
            if (x.crossedOnly) {
                if (p.contacts > 0 || p.reported || p.sweptHit) continue;
                p.sweptHit = true;
            }
            Queue(p);
        }
    }
}

// [SECTION] contact pairs
PhysicsPair& PhysicsWorld::GetPair(Collider2D& x, Collider2D& y) {
    // Colliders touch few others at a time: their own short lists beat the table.
    for (const Collider2D::PairLink& link : x.pairs_)
        if (link.other == &y) return *link.pair;
    uint32_t slot;
    if (!freePairs_.empty()) {
        slot = freePairs_.back();
        freePairs_.pop_back();
    } else {
        slot = pairSlots_++;
        if (slot / kPairChunk >= pairChunks_.size()) pairChunks_.push_back(std::make_unique<PhysicsPair[]>(kPairChunk));
    }
    PhysicsPair& p = PairAt(slot);
    const uint32_t generation = p.generation;
    p = PhysicsPair{};
    p.slot = slot;
    p.generation = generation;
    p.live = true;
    const bool xFirst = x.creationId() < y.creationId();
    p.a = xFirst ? &x : &y;
    p.b = xFirst ? &y : &x;
    const uint32_t inX = static_cast<uint32_t>(x.pairs_.size());
    x.pairs_.push_back({&y, &p});
    const uint32_t inY = static_cast<uint32_t>(y.pairs_.size());
    y.pairs_.push_back({&x, &p});
    p.linkA = xFirst ? inX : inY;
    p.linkB = xFirst ? inY : inX;
    return p;
}

Collider2D::PairLink& PhysicsWorld::GetLink(Collider2D& x, Collider2D& y) {
    for (Collider2D::PairLink& link : x.pairs_)
        if (link.other == &y) return link;
    GetPair(x, y);
    return x.pairs_.back();  // the pair is new: its link was put last
}

void PhysicsWorld::ClearTouching(PhysicsPair& p) {
    for (Collider2D* c : {p.a, p.b})
        for (Collider2D::PairLink& link : c->pairs_)
            if (link.pair == &p) link.touching = false;
}

void PhysicsWorld::Queue(PhysicsPair& p) {
    if (p.queued) return;
    p.queued = true;
    dirty_.push_back({p.slot, p.generation});
}

void PhysicsWorld::ErasePair(PhysicsPair& p) {
    // Each link is taken out of its list where the pair says it lies, the last link of the list put in its
    // place (and that link's pair told so). A pair of a collider with itself never forms; were one to, its
    // two links are looked for.
    if (p.a != p.b) {
        for (const bool sideA : {true, false}) {
            Collider2D* c = sideA ? p.a : p.b;
            auto& list = c->pairs_;
            const uint32_t k = sideA ? p.linkA : p.linkB;
            assert(k < list.size() && list[k].pair == &p && "a pair's link lies where the pair says");
            if (k >= list.size() || list[k].pair != &p) continue;
            if (k + 1 != list.size()) {
                list[k] = list.back();
                PhysicsPair& moved = *list[k].pair;
                (moved.a == c ? moved.linkA : moved.linkB) = k;
            }
            list.pop_back();
        }
    } else {
        auto& list = p.a->pairs_;
        for (int twice = 0; twice < 2; ++twice) {
            auto k = std::find_if(list.begin(), list.end(), [&p](const Collider2D::PairLink& link) { return link.pair == &p; });
            if (k == list.end()) break;
            const size_t at = static_cast<size_t>(k - list.begin());
            *k = list.back();
            list.pop_back();
            if (at < list.size() && list[at].pair != &p) {
                PhysicsPair& moved = *list[at].pair;
                (moved.a == p.a ? moved.linkA : moved.linkB) = static_cast<uint32_t>(at);
            }
        }
    }
    p.live = false;
    ++p.generation;
    freePairs_.push_back(p.slot);
}

void PhysicsWorld::EndPairs(Collider2D& c) {
    while (!c.pairs_.empty()) {
        PhysicsPair& p = *c.pairs_.back().pair;
        Collider2D* other = p.a == &c ? p.b : p.a;
        if (p.reported && (p.a->isTrigger_ || p.b->isTrigger_)) exits_.push_back({&c, other});
        ErasePair(p);
    }
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = FromFixture(fa);
    PhysicsPair& p = GetPair(*ca, *FromFixture(fb));
    if (p.contacts++ == 0 && !fa->IsSensor() && !fb->IsSensor()) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        Vector2 point;
        if (n > 0) {
            for (int i = 0; i < n; ++i) point += Vector2{wm.points[i].x, wm.points[i].y};
            point = point / static_cast<float>(n);
        } else {
            const b2Vec2 m = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
            point = {m.x, m.y};
        }
        const Vector2 normal{wm.normal.x, wm.normal.y};  // Box2D's points from fixture A to fixture B
        p.point = point;
        p.normal = ca == p.a ? normal : -normal;
    }
    Queue(p);
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    const Collider2D* ca = FromFixture(contact->GetFixtureA());
    const Collider2D* cb = FromFixture(contact->GetFixtureB());
    for (const Collider2D::PairLink& link : ca->pairs_) {
        if (link.other != cb) continue;
        PhysicsPair* p = link.pair;
        if (p->contacts > 0) --p->contacts;
        Queue(*p);
        return;
    }
    // No pair: it was ended by a collider leaving the world.
}

// [SECTION] delivery
void PhysicsWorld::DeliverExit(const PendingExit& e) {
    Collider2D* stopped = e.stopped;
    Collider2D* other = e.other;
    auto send = [](Collider2D* to, Collider2D* about) {
        auto exit = [about](Component& r) { r.OnTriggerExit2D(*about); };
        SendToObject(to->gameObject(), kCallTriggerExit, exit);
        if (to->body_ && to->body_->gameObject() != to->gameObject())
            SendToObject(to->body_->gameObject(), kCallTriggerExit, exit);
    };
    send(other, stopped);
    send(stopped, other);
}

void PhysicsWorld::Dispatch() {
    if (!exits_.empty()) {
        std::vector<PendingExit> exits;
        exits.swap(exits_);
        for (const PendingExit& e : exits) DeliverExit(e);
    }
    delivering_.clear();
    delivering_.swap(dirty_);
    for (const PairRef ref : delivering_) {
        PhysicsPair& p = PairAt(ref.slot);
        if (p.generation != ref.generation) continue;  // ended by a collider that left the world meanwhile
        p.queued = false;
        Collider2D* a = p.a;
        Collider2D* b = p.b;
        const bool touching = p.contacts > 0 || p.sweptHit;
        const bool trigger = a->isTrigger_ || b->isTrigger_;
        enum { kNone, kEnter, kExit } what = kNone;
        if (touching && !p.reported) {
            if (IsLive(*a) && IsLive(*b)) {
                p.reported = true;
                what = kEnter;
            }
        } else if (!touching && p.reported) {
            p.reported = false;
            what = kExit;
        }
        const Vector2 point = p.point, normal = p.normal;
        if (p.sweptHit) {
            p.sweptHit = false;
            if (p.contacts == 0 && p.reported) Queue(p);  // crossed and left behind: exit after the next step
        }
        if (p.contacts == 0 && !p.reported && !p.queued) ErasePair(p);
        // `p` may not be used past here: callbacks change the pair table.

        auto send = [](Collider2D* to, ComponentCall call, auto&& fn) {
            SendToObject(to->gameObject(), call, fn);
            if (to->body_ && to->body_->gameObject() != to->gameObject())
                SendToObject(to->body_->gameObject(), call, fn);
        };
        if (what == kEnter && trigger) {
            send(a, kCallTriggerEnter, [b](Component& r) { r.OnTriggerEnter2D(*b); });
            send(b, kCallTriggerEnter, [a](Component& r) { r.OnTriggerEnter2D(*a); });
        } else if (what == kEnter) {
            const Collision2D toA{b, a, b->gameObject(), b->body_, point, -normal};
            const Collision2D toB{a, b, a->gameObject(), a->body_, point, normal};
            send(a, kCallCollisionEnter, [&toA](Component& r) { r.OnCollisionEnter2D(toA); });
            send(b, kCallCollisionEnter, [&toB](Component& r) { r.OnCollisionEnter2D(toB); });
        } else if (what == kExit && trigger) {
            send(a, kCallTriggerExit, [b](Component& r) { r.OnTriggerExit2D(*b); });
            send(b, kCallTriggerExit, [a](Component& r) { r.OnTriggerExit2D(*a); });
        }
    }
    delivering_.clear();
}

// [SECTION] Box2D's step clock
// Box2D times every step and every island of it for its profile (b2World::GetProfile), two to four clock reads
// an island; with crowd bodies kept apart outside its solver, each of ten thousand monsters is an island of
// its own, and the reads were 7 % of such a frame. The game never reads that profile. Linked to the shared
// library, which calls its clock through the symbol table, these definitions take the place of the library's
// and the profile reads zero; a build that compiles Box2D in leaves them out (it has its own).
#if defined(ARROWSTORM_SHARED_BOX2D) && (defined(__linux__) || defined(__APPLE__))
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif
