/*
 * Answers containment, overlap, nearest-point and sweep questions for circles and turned boxes.
 * Box work goes through a Frame, which turns world points into the box's own axes, where the box
 * is a plain range per axis, and turns results back. ClosestPoint is the base for distance,
 * circle-box overlap and the start test of CastCircle. CastShape hands circles to CastCircle and
 * leaves a moving box to Box2D's shape cast, after testing the start overlap itself.
 */
#include "physics/Shape2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace {
// cs and sn must come from one angle, so that this is a pure rotation: the inverse is then the
// transpose, and distances along a ray are the same in both spaces.
struct Frame {
    Vector2 c;
    float cs, sn;
    Vector2 ToLocal(Vector2 p) const {
        const Vector2 d = p - c;
        return {d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
    }
    Vector2 DirToWorld(Vector2 v) const { return {v.x * cs - v.y * sn, v.x * sn + v.y * cs}; }
    Vector2 ToWorld(Vector2 v) const { return c + DirToWorld(v); }
    Vector2 DirToLocal(Vector2 v) const { return {v.x * cs + v.y * sn, -v.x * sn + v.y * cs}; }
};

Frame FrameOf(const Shape2D& s) {
    const float r = s.angle * Mathf::Deg2Rad;
    return {s.center, std::cos(r), std::sin(r)};
}

Vector2 ClampToBox(Vector2 local, Vector2 h) {
    return {std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y)};
}

// First t in [0, maxT] at which the point origin + t * dir (dir a unit vector) is within `r` of `c`, for an
// origin outside that circle.
std::optional<float> RayCircle(Vector2 origin, Vector2 dir, float maxT, Vector2 c, float r) {
    // Solves |m + t * dir|^2 = r^2 for the smaller t. From (-5, 0) along (1, 0) to a circle of
    // radius 2 at the origin: b = -5, cc = 21, disc = 4, so t = 5 - 2 = 3.
    const Vector2 m = origin - c;
    const float b = Vector2::Dot(m, dir);
    const float cc = Vector2::Dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return std::nullopt;  // outside and moving away
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxT) return std::nullopt;
    return t;
}

// Separating-axis test of two boxes (touching overlaps).
bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
    const Frame fa = FrameOf(a), fb = FrameOf(b);
    const Vector2 axes[4] = {{fa.cs, fa.sn}, {-fa.sn, fa.cs}, {fb.cs, fb.sn}, {-fb.sn, fb.cs}};
    const Vector2 d = b.center - a.center;
    // Two boxes are apart exactly when a gap shows along one of their four edge normals. Unturned
    // boxes with half sizes of 1 and centres 2 apart along x give 2 against ra + rb = 2, which
    // still overlaps.
    for (const Vector2& n : axes) {
        const float ra = a.halfSize.x * std::fabs(Vector2::Dot(axes[0], n)) +
                         a.halfSize.y * std::fabs(Vector2::Dot(axes[1], n));
        const float rb = b.halfSize.x * std::fabs(Vector2::Dot(axes[2], n)) +
                         b.halfSize.y * std::fabs(Vector2::Dot(axes[3], n));
        if (std::fabs(Vector2::Dot(d, n)) > ra + rb) return false;
    }
    return true;
}

// The proxy keeps a pointer to verts, not a copy, so the caller's array has to outlive the cast.
void SetProxy(const Shape2D& s, b2DistanceProxy& proxy, b2Transform& xf, b2Vec2 (&verts)[4]) {
    xf.Set(b2Vec2(s.center.x, s.center.y), s.kind == Shape2D::Kind::Box ? s.angle * Mathf::Deg2Rad : 0.0f);
    if (s.kind == Shape2D::Kind::Circle) {
        verts[0].SetZero();
        proxy.Set(verts, 1, s.radius);
        return;
    }
    const float hx = s.halfSize.x, hy = s.halfSize.y;
    verts[0].Set(-hx, -hy);
    verts[1].Set(hx, -hy);
    verts[2].Set(hx, hy);
    verts[3].Set(-hx, hy);
    proxy.Set(verts, 4, 0.0f);
}
}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 halfSize, float angleDegrees) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfSize = halfSize;
    s.angle = angleDegrees;
    return s;
}

Rect Shape2D::Bounds() const {
    Vector2 ext{radius, radius};
    if (kind == Kind::Box) {
        const Frame f = FrameOf(*this);
        const float c = std::fabs(f.cs), s = std::fabs(f.sn);
        // Each extent sums the projections of both half sizes: (2, 1) turned by 90 degrees gives
        // (1, 2).
        ext = {c * halfSize.x + s * halfSize.y, s * halfSize.x + c * halfSize.y};
    }
    return {center.x - ext.x, center.y - ext.y, 2.0f * ext.x, 2.0f * ext.y};
}

bool Shape2D::Contains(Vector2 p) const {
    if (kind == Kind::Circle) return (p - center).sqrMagnitude() <= radius * radius;
    const Vector2 l = FrameOf(*this).ToLocal(p);
    return std::fabs(l.x) <= halfSize.x && std::fabs(l.y) <= halfSize.y;
}

Vector2 Shape2D::ClosestPoint(Vector2 p) const {
    if (kind == Kind::Circle) {
        const Vector2 d = p - center;
        const float m2 = d.sqrMagnitude();
        // Returning here for inside points also rules out a division by zero at the centre.
        if (m2 <= radius * radius) return p;
        return center + d * (radius / std::sqrt(m2));
    }
    const Frame f = FrameOf(*this);
    return f.ToWorld(ClampToBox(f.ToLocal(p), halfSize));
}

float Shape2D::DistanceTo(Vector2 p) const { return (p - ClosestPoint(p)).magnitude(); }

bool Shape2D::Overlaps(const Shape2D& o) const {
    if (kind == Kind::Circle && o.kind == Kind::Circle) {
        const float r = radius + o.radius;
        return (o.center - center).sqrMagnitude() <= r * r;
    }
    if (kind == Kind::Box && o.kind == Kind::Box) return BoxesOverlap(*this, o);
    const Shape2D& box = kind == Kind::Box ? *this : o;
    const Shape2D& circle = kind == Kind::Box ? o : *this;
    return (circle.center - box.ClosestPoint(circle.center)).sqrMagnitude() <= circle.radius * circle.radius;
}

std::optional<ShapeHit> Shape2D::CastCircle(Vector2 origin, float castRadius, Vector2 direction,
                                            float maxDistance) const {
    // A start overlap is settled first, because RayCircle below relies on an origin outside its
    // circle.
    if ((origin - ClosestPoint(origin)).sqrMagnitude() <= castRadius * castRadius) {
        ShapeHit hit;
        hit.point = ClosestPoint(origin);
        hit.normal = -direction.normalized();
        return hit;
    }
    // Normalising makes t count world units whatever length direction had.
    const Vector2 dir = direction.normalized();
    if (dir == Vector2::zero() || !(maxDistance > 0.0f)) return std::nullopt;

    if (kind == Kind::Circle) {
        // Shrinking the mover to a point and growing the target by castRadius leaves the contact
        // distance unchanged. Target radius 1 at (5, 0), mover radius 0.5 from the origin along x:
        // t = 5 - 1.5 = 3.5, normal (-1, 0), point (4, 0).
        const auto t = RayCircle(origin, dir, maxDistance, center, radius + castRadius);
        if (!t) return std::nullopt;
        const Vector2 n = (origin + dir * *t - center).normalized();
        return ShapeHit{*t, center + n * radius, n};
    }

    // Box: the centre of the moving circle against the box grown by the circle's radius, with round corners.
    const Frame f = FrameOf(*this);
    const Vector2 p = f.ToLocal(origin), d = f.DirToLocal(dir);
    const Vector2 h = halfSize;
    const float e[2] = {h.x + castRadius, h.y + castRadius};
    const float pv[2] = {p.x, p.y}, dv[2] = {d.x, d.y};
    float tmin = 0.0f, tmax = maxDistance;
    // Slab test: on each axis the ray is inside the grown box between t1 and t2. What both spans
    // share with 0 to maxDistance is the crossing, and an empty share is a miss.
    for (int i = 0; i < 2; ++i) {
        // Nearly parallel to this pair of sides: dividing would blow up, so the position alone
        // decides.
        if (std::fabs(dv[i]) < 1e-9f) {
            if (std::fabs(pv[i]) > e[i]) return std::nullopt;
            continue;
        }
        float t1 = (-e[i] - pv[i]) / dv[i], t2 = (e[i] - pv[i]) / dv[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    float t = tmin;
    const Vector2 q = p + d * t;
    if (std::fabs(q.x) > h.x && std::fabs(q.y) > h.y) {
        // Entered the grown box in a corner square: only the round corner can be touched from there (the
        // flat parts of the rounded box lie beyond that corner's circle along any straight path).
        const Vector2 corner{q.x > 0 ? h.x : -h.x, q.y > 0 ? h.y : -h.y};
        const auto tc = RayCircle(p, d, maxDistance, corner, castRadius);
        if (!tc) return std::nullopt;
        t = *tc;
    }
    const Vector2 c = p + d * t;
    const Vector2 cp = ClampToBox(c, h);
    Vector2 nl = (c - cp).normalized();
    if (nl == Vector2::zero()) nl = -d;  // numerically on the surface: fall back to facing the mover
    return ShapeHit{t, f.ToWorld(cp), f.DirToWorld(nl)};
}

std::optional<ShapeHit> Shape2D::CastShape(const Shape2D& mover, Vector2 translation) const {
    if (mover.kind == Kind::Circle)
        return CastCircle(mover.center, mover.radius, translation, translation.magnitude());
    // Box2D's cast returns false for shapes that already overlap, so that case is answered before
    // it.
    if (Overlaps(mover)) {
        ShapeHit hit;
        hit.point = ClosestPoint(mover.center);
        hit.normal = -translation.normalized();
        return hit;
    }
    const float length = translation.magnitude();
    if (!(length > 0.0f)) return std::nullopt;
    b2ShapeCastInput in;
    b2Vec2 va[4], vb[4];
    SetProxy(*this, in.proxyA, in.transformA, va);
    SetProxy(mover, in.proxyB, in.transformB, vb);
    in.translationB.Set(translation.x, translation.y);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return std::nullopt;
    // lambda is the fraction of the translation covered: 0.3 of a 10-unit move gives distance 3.
    return ShapeHit{out.lambda * length, {out.point.x, out.point.y}, {out.normal.x, out.normal.y}};
}
