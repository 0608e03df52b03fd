// The crowd separation pass on its own: plain bodies in, velocities out.

#include "platform/physics/CrowdSeparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
using Body = CrowdSeparation::Body;
constexpr float kDt = 0.02f;

Body At(Vector2 p, Vector2 v = {}, float radius = 0.4f, float inverseMass = 1.0f, uint32_t id = 0) {
    return Body{p, v, radius, inverseMass, id};
}

// Moves every body by its velocity for `steps` steps, each one first asking for `chase` towards the origin
// (positions are the caller's to integrate: in the game Box2D does it).
void Walk(CrowdSeparation& pass, std::vector<Body>& bodies, int steps, float chase) {
    for (int s = 0; s < steps; ++s) {
        for (Body& b : bodies) b.velocity = b.inverseMass > 0 ? (Vector2{} - b.position).normalized() * chase : Vector2{};
        pass.Solve(bodies, kDt);
        for (Body& b : bodies) b.position += b.velocity * kDt;
    }
}

float DeepestOverlap(const std::vector<Body>& bodies) {
    float deepest = 0;
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j)
            deepest = std::max(deepest, bodies[i].radius + bodies[j].radius -
                                            (bodies[i].position - bodies[j].position).magnitude());
    return deepest;
}
}  // namespace

struct PairCase {
    const char* name;
    Body a, b;
    // Expected velocities after the pass (the normal runs along x in every case).
    float aVx, bVx;
};

class CrowdSeparationPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(CrowdSeparationPairTest, TouchingPairsStopClosingAndOverlappingOnesPart) {
    const PairCase& c = GetParam();
    CrowdSeparation pass;
    pass.warmStart = 0;
    std::vector<Body> bodies{c.a, c.b};
    pass.Solve(bodies, kDt);
    EXPECT_NEAR(bodies[0].velocity.x, c.aVx, 1e-4f);
    EXPECT_NEAR(bodies[1].velocity.x, c.bVx, 1e-4f);
    EXPECT_NEAR(bodies[0].velocity.y, c.a.velocity.y, 1e-6f);  // nothing across the normal
    EXPECT_NEAR(bodies[1].velocity.y, c.b.velocity.y, 1e-6f);
}

// Overlaps of 0.2 beyond the slop of 0.01 part at stiffness 0.4: 0.076 this step, 3.8 units a second in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdSeparationPairTest,
    ::testing::Values(
        // Touching and walking into each other at 1 unit/s each: both stop, momentum kept.
        PairCase{"headOn", At({0, 0}, {1, 0}), At({0.8f, 0}, {-1, 0}), 0.0f, 0.0f},
        // One walks into one standing: they go on together at half the speed, as an even shove would.
        PairCase{"shove", At({0, 0}, {2, 0}), At({0.8f, 0}), 1.0f, 1.0f},
        // Overlapping by 0.2: equal masses part equally.
        PairCase{"overlapEven", At({0, 0}), At({0.6f, 0}), -1.9f, 1.9f},
        // A body 29 times heavier barely moves; the light one takes the rest.
        PairCase{"overlapHeavy", At({0, 0}, {}, 0.4f, 1.0f / 29.0f), At({0.6f, 0}), -3.8f / 30.0f, 3.8f * 29.0f / 30.0f},
        // Nothing pushes a body without inverse mass (kinematic).
        PairCase{"overlapKinematic", At({0, 0}, {}, 0.4f, 0.0f), At({0.6f, 0}), 0.0f, 3.8f},
        // Already moving apart faster than the overlap needs: left alone.
        PairCase{"parting", At({0, 0}, {-3, 0}), At({0.6f, 0}, {3, 0}), -3.0f, 3.0f},
        // A gap of 0.05 may close this step (2.5 units/s), no more: each keeps 1.25 of its 2.
        PairCase{"gapCloses", At({0, 0}, {2, 0}), At({0.85f, 0}, {-2, 0}), 1.25f, -1.25f},
        // Beyond the touching margin: not a pair at all.
        PairCase{"apart", At({0, 0}, {2, 0}), At({1.0f, 0}, {-2, 0}), 2.0f, -2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdSeparationTest, ACrowdClosingOnAPointDoesNotPileUpAndPlaysTheSameEveryTime) {
    auto crowd = [] {
        std::vector<Body> bodies;
        // The point they walk to: a heavy body nothing moves (the character, in the game).
        bodies.push_back(At({0, 0}, {}, 0.4f, 0.0f, 1));
        for (int i = 0; i < 400; ++i) {
            const float a = 2.399963f * static_cast<float>(i);
            const float r = 2.0f + 12.0f * std::sqrt(static_cast<float>(i) / 400.0f);
            bodies.push_back(At({r * std::cos(a), r * std::sin(a)}, {}, i % 3 == 0 ? 0.45f : 0.34f, 1.0f,
                                static_cast<uint32_t>(i + 2)));
        }
        return bodies;
    };
    std::vector<Body> first = crowd();
    CrowdSeparation pass;
    Walk(pass, first, 400, 3.0f);  // 8 s at the surround spawner's top pace: the crowd has closed in
    // Closed in to a packed disc (about 8 units across for 400 bodies: a mean distance of 5.5 from the middle,
    // from 9.6 at the start), with no pair deeper into each other than a third of a small body's radius.
    float mean = 0;
    for (size_t i = 1; i < first.size(); ++i) mean += first[i].position.magnitude() / 400.0f;
    EXPECT_LT(mean, 6.0f);
    EXPECT_LT(DeepestOverlap(first), 0.34f / 3);
    // The middle one never moved.
    EXPECT_EQ(first[0].position, Vector2(0, 0));

    std::vector<Body> again = crowd();
    CrowdSeparation other;
    Walk(other, again, 400, 3.0f);
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i].position, again[i].position) << i;
}

TEST(CrowdSeparationTest, PushesCarryOverOnlyToTheSameBodyInTheSamePlace) {
    std::vector<Body> row;
    for (int i = 0; i < 6; ++i) row.push_back(At({0.7f * static_cast<float>(i), 0}, {-1, 0}, 0.4f, i == 0 ? 0.0f : 1.0f,
                                                static_cast<uint32_t>(10 + i)));
    // One pass each, so that a warm start shows in the result.
    CrowdSeparation warm, fresh;
    warm.iterations = fresh.iterations = 1;
    std::vector<Body> step1 = row;
    warm.Solve(step1, kDt);

    // The same list again starts from the pushes of the step before; a list in another order (bodies come and
    // go in the game) or with other ids starts from nothing, as a fresh pass would.
    std::vector<Body> reversed(row.rbegin(), row.rend());
    std::vector<Body> coldReversed = reversed;
    fresh.Solve(coldReversed, kDt);
    warm.Solve(reversed, kDt);
    for (size_t i = 0; i < reversed.size(); ++i) EXPECT_EQ(reversed[i].velocity, coldReversed[i].velocity) << i;

    std::vector<Body> again = row, againCold = row;
    warm.Solve(step1 = row, kDt);  // kept for the list in its first order
    warm.Solve(again, kDt);
    CrowdSeparation cold;
    cold.iterations = 1;
    cold.Solve(againCold, kDt);
    bool differs = false;
    for (size_t i = 0; i < again.size(); ++i) differs |= !(again[i].velocity == againCold[i].velocity);
    EXPECT_TRUE(differs);  // warm started
}

TEST(CrowdSeparationTest, BodiesOnTopOfEachOtherOrNowherePartOrAreLeftAlone) {
    CrowdSeparation pass;
    std::vector<Body> bodies{At({1, 1}, {}, 0.4f, 1.0f, 1), At({1, 1}, {}, 0.4f, 1.0f, 2),
                             At({NAN, 0}, {5, 0}, 0.4f, 1.0f, 3)};
    pass.Solve(bodies, kDt);
    // The same place: parted along some direction, each at half the most correction a step allows (0.2).
    EXPECT_NEAR(bodies[0].velocity.magnitude(), 0.5f * 0.2f / kDt, 1e-3f);
    EXPECT_NEAR((bodies[0].velocity + bodies[1].velocity).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(bodies[2].velocity, Vector2(5, 0));
    EXPECT_EQ(pass.LastPairCount(), 1);
}

TEST(CrowdSeparationTest, AStragglerFarAwayChangesNoPairOfTheCrowd) {
    // The crowd's grid would span a kilometre with the straggler in it; its cells are hashed instead, and
    // every pair is still found once.
    std::vector<Body> crowd;
    for (int i = 0; i < 300; ++i)
        crowd.push_back(At({0.7f * static_cast<float>(i % 20), 0.7f * static_cast<float>(i / 20)}, {}, 0.4f, 1.0f,
                           static_cast<uint32_t>(i + 1)));
    CrowdSeparation near;
    std::vector<Body> alone = crowd;
    near.Solve(alone, kDt);
    std::vector<Body> withStraggler = crowd;
    withStraggler.push_back(At({1000.0f, -1000.0f}, {1, 0}, 0.4f, 1.0f, 999));
    CrowdSeparation far;
    far.Solve(withStraggler, kDt);
    EXPECT_EQ(far.LastPairCount(), near.LastPairCount());
    EXPECT_EQ(near.LastPairCount(), 19 * 15 + 20 * 14);  // neighbours 0.7 apart overlap; diagonals do not
    EXPECT_EQ(withStraggler.back().velocity, Vector2(1, 0));
    // The pushes are the crowd's own: they move it apart without moving it as a whole.
    Vector2 total;
    for (size_t i = 0; i < crowd.size(); ++i) total += withStraggler[i].velocity;
    EXPECT_LT(total.magnitude(), 1e-2f);
    EXPECT_GT(withStraggler[0].velocity.magnitude(), 1.0f);
}

TEST(CrowdSeparationTest, AMobWithAFewStragglersKeepsItsGridAndAThinCrowdItsPairs) {
    // A mob of 300 and five stragglers far off (an elite at each zone): the grid covers the mob and the
    // stragglers share its edge cells; a crowd of pairs scattered over a square kilometre hashes its cells.
    // Either way every touching pair is found, once.
    std::vector<Body> mob;
    for (int i = 0; i < 300; ++i)
        mob.push_back(At({0.7f * static_cast<float>(i % 20), 0.7f * static_cast<float>(i / 20)}, {}, 0.4f, 1.0f,
                         static_cast<uint32_t>(i + 1)));
    std::vector<Body> withStragglers = mob;
    for (int k = 0; k < 5; ++k)
        withStragglers.push_back(At({-400.0f + 200.0f * static_cast<float>(k), 300.0f}, {}, 0.4f, 1.0f,
                                    static_cast<uint32_t>(1000 + k)));
    // Two of them touch each other, far from the mob.
    withStragglers.push_back(At({-399.5f, 300.2f}, {}, 0.4f, 1.0f, 2000));
    CrowdSeparation pass;
    pass.Solve(withStragglers, kDt);
    EXPECT_EQ(pass.LastPairCount(), 19 * 15 + 20 * 14 + 1);

    std::vector<Body> thin;
    for (int i = 0; i < 200; ++i) {
        const Vector2 at{static_cast<float>((i * 7919) % 1000), static_cast<float>((i * 104729) % 1000)};
        thin.push_back(At(at, {}, 0.4f, 1.0f, static_cast<uint32_t>(2 * i + 1)));
        thin.push_back(At(at + Vector2(0.5f, 0.0f), {}, 0.4f, 1.0f, static_cast<uint32_t>(2 * i + 2)));
    }
    pass.Solve(thin, kDt);
    EXPECT_EQ(pass.LastPairCount(), 200);
}
