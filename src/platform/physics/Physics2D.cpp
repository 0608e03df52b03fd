/*
 * Answers overlap and circle cast queries in two stages: PhysicsWorld supplies the candidates for
 * a rectangle and a layer mask, then each candidate's world shape is tested exactly. Results are
 * sorted by distance with the creation id as tie-break, so their order does not depend on how the
 * candidates arrived. The single-result queries run the full one and take its first element. Layer
 * settings are passed straight on to PhysicsWorld.
 */
#include "physics/Physics2D.h"

#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape2D.h"

#include <algorithm>

namespace {
struct Found {
    // Squared distance from the query point to the shape's centre; it sorts as the distance would,
    // without a square root. A centre 3 across and 4 up gives 25.
    float key;
    uint32_t id;
    Collider2D* collider;
};

void SortFound(std::vector<Found>& found) {
    // Equal keys fall back to the id because std::sort does not keep the order of equal elements.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
}

// Every live collider on `mask` that `keep` accepts, nearest centre first.
template <class Keep>
std::vector<Collider2D*> Overlapping(const Rect& area, Vector2 from, int mask, Keep keep) {
    std::vector<Collider2D*> candidates;
    PhysicsWorld::Get().QueryCandidates(area, mask, candidates);
    std::vector<Found> found;
    for (Collider2D* c : candidates) {
        const Shape2D s = c->worldShape();
        if (keep(s)) found.push_back({(s.center - from).sqrMagnitude(), c->creationId(), c});
    }
    SortFound(found);
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    // A negative radius counts as 0.
    const Shape2D q = Shape2D::Circle(point, std::max(radius, 0.0f));
    return Overlapping(q.Bounds(), point, layerMask, [&](const Shape2D& s) { return s.Overlaps(q); });
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // The first is the one whose centre is nearest, which for shapes of different sizes need not
    // be the one whose edge is nearest.
    const auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, int layerMask) {
    // Shape2D::Box takes half sizes: a size of (4, 2) becomes (2, 1), and a negative side counts
    // as 0.
    const Shape2D q = Shape2D::Box(center, {std::max(size.x, 0.0f) * 0.5f, std::max(size.y, 0.0f) * 0.5f});
    return Overlapping(q.Bounds(), center, layerMask, [&](const Shape2D& s) { return s.Overlaps(q); });
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, int layerMask) {
    const auto all = OverlapBoxAll(center, size, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    // A rectangle without width or height is enough to gather candidates; Contains then decides.
    return Overlapping({point.x, point.y, 0.0f, 0.0f}, point, layerMask,
                       [&](const Shape2D& s) { return s.Contains(point); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask) {
    radius = std::max(radius, 0.0f);
    const Vector2 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance also becomes 0. Without a length or a
    // direction the cast tests the circle where it stands.
    if (!(distance > 0.0f) || dir == Vector2::zero()) distance = 0.0f;
    const Vector2 end = origin + dir * distance;
    // The box around the whole sweep: from (0, 0) along (1, 0) for 5 with radius 1 it starts at
    // (-1, -1) and measures 7 by 2.
    const Rect area{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius,
                    std::fabs(end.x - origin.x) + 2.0f * radius, std::fabs(end.y - origin.y) + 2.0f * radius};
    std::vector<Collider2D*> candidates;
    PhysicsWorld::Get().QueryCandidates(area, layerMask, candidates);

    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : candidates) {
        const auto h = c->worldShape().CastCircle(origin, radius, dir, distance);
        if (!h) continue;
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = h->point;
        hit.normal = h->normal;
        hit.distance = h->distance;
        // Where the circle's centre is at the hit, while point comes from the shape's own cast
        // result.
        hit.centroid = origin + dir * h->distance;
        // A cast of length 0 would divide by zero here, so its hits report 0.
        hit.fraction = distance > 0.0f ? h->distance / distance : 0.0f;
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->creationId() < b.collider->creationId();
    });
    return hits;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    const auto all = CircleCastAll(origin, radius, direction, distance, layerMask);
    // Without a hit the caller gets a default RaycastHit2D.
    return all.empty() ? RaycastHit2D{} : all.front();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics2D::SetCrowdLayer(int layer, bool crowd) { PhysicsWorld::Get().SetCrowdLayer(layer, crowd); }

bool Physics2D::IsCrowdLayer(int layer) { return PhysicsWorld::Get().IsCrowdLayer(layer); }
