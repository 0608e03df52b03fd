// Exact shape tests behind the physics queries, checked against answers worked out by hand.

#include "platform/physics/Shape2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr float kRoot2 = 1.41421356f;
const Shape2D kDiamond = Shape2D::Box({0, 2}, {0.5f, 0.5f}, 45.0f);  // corners 0.7071 from (0, 2)
}  // namespace

TEST(Shape2DTest, TouchingCountsAsOverlapAndRotatedBoxesAreNotTheirBounds) {
    EXPECT_TRUE(Shape2D::Circle({0, 0}, 1).Overlaps(Shape2D::Circle({2, 0}, 1)));
    EXPECT_FALSE(Shape2D::Circle({0, 0}, 1).Overlaps(Shape2D::Circle({2.01f, 0}, 1)));
    // (0.6, 1.4) lies in the diamond's bounding box but |dx| + |dy| = 1.2 > 0.7071.
    EXPECT_TRUE(kDiamond.Bounds().Contains({0.6f, 1.4f}));
    EXPECT_FALSE(kDiamond.Contains({0.6f, 1.4f}));
    EXPECT_TRUE(kDiamond.Contains({0.2f, 1.6f}));
    EXPECT_FALSE(kDiamond.Overlaps(Shape2D::Circle({0.6f, 1.4f}, 0.1f)));
    EXPECT_TRUE(kDiamond.Overlaps(Shape2D::Circle({0.6f, 1.4f}, 0.36f)));  // (1.2 - 0.7071) / sqrt2 = 0.349
    // An axis-aligned box reaching into the diamond's bounding-box corner only.
    EXPECT_FALSE(kDiamond.Overlaps(Shape2D::Box({0.65f, 1.35f}, {0.1f, 0.1f})));
    EXPECT_TRUE(kDiamond.Overlaps(Shape2D::Box({0.0f, 1.25f}, {0.1f, 0.1f})));
    EXPECT_NEAR(kDiamond.ClosestPoint({0, 0}).y, 2.0f - 0.70710678f, 1e-5f);
    EXPECT_NEAR(kDiamond.DistanceTo({0.2f, 1.6f}), 0.0f, 1e-6f);
}

TEST(Shape2DTest, CircleCastWorkedExamples) {
    // Against a circle: centres 5 apart, radii 0.5 + 0.5: contact after 4 units, on the target's left side.
    auto hit = Shape2D::Circle({5, 0}, 0.5f).CastCircle({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(Shape2D::Circle({5, 0}, 0.5f).CastCircle({0, 0}, 0.5f, {1, 0}, 3.9f));  // too short

    // Against a box face.
    const Shape2D box = Shape2D::Box({0, 0}, {1, 1});
    hit = box.CastCircle({-5, 0.3f}, 0.25f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.75f, 1e-5f);
    EXPECT_NEAR(hit->point.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit->point.y, 0.3f, 1e-5f);

    // Along the diagonal onto the corner (-1, -1): the circle's centre stops 0.5 short of it.
    hit = box.CastCircle({-3, -3}, 0.5f, {1, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2 * kRoot2 - 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1 / kRoot2, 1e-4f);
    EXPECT_NEAR(hit->normal.y, -1 / kRoot2, 1e-4f);

    // A path through the corner square of the grown box that passes 0.636 from the corner: a miss (the
    // bounding-box test alone would call it a hit).
    EXPECT_FALSE(box.CastCircle({0.4f, 2.5f}, 0.5f, {1, -1}, 5));

    // Against a turned box: the diamond's left corner (-0.7071, 2) is met head-on.
    hit = kDiamond.CastCircle({-5, 2}, 0.25f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5 - 0.70710678f - 0.25f, 1e-4f);
    EXPECT_NEAR(hit->point.x, -0.70710678f, 1e-4f);

    // A start inside: distance 0, normal against the direction; a cast of length 0 is an overlap test.
    hit = box.CastCircle({0.5f, 0}, 0.1f, {0, 1}, 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-6f);
    EXPECT_TRUE(box.CastCircle({1.05f, 0}, 0.1f, {}, 0));
    EXPECT_FALSE(box.CastCircle({1.2f, 0}, 0.1f, {}, 0));
}

TEST(Shape2DTest, MovingBoxAgainstCircle) {
    const Shape2D target = Shape2D::Circle({0, 0}, 0.5f);
    auto hit = target.CastShape(Shape2D::Box({-3, 0}, {0.1f, 0.1f}), {6, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.4f, 0.02f);  // Box2D's cast stops within its linear slop
    EXPECT_FALSE(target.CastShape(Shape2D::Box({-3, 1}, {0.1f, 0.1f}), {6, 0}));
    hit = target.CastShape(Shape2D::Box({-0.5f, 0}, {0.1f, 0.1f}), {6, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->distance, 0.0f);
}
