#pragma once
// The floor under Crowd/N: the same scene, a crowd of N chasing a character through 0.3 N piercing arrows,
// simulated the plainest way a uniform grid allows, to tell what the game's frame costs beyond the work
// itself. Bodies of the first dungeon's five radii (0.34 to 0.62, mass 1) on the demo's golden-angle disc,
// chasing at 3 units a second; steps of 0.02 s on the 1/60 s frame's clock as the engine takes them. A step:
// the bodies into a grid of cells as wide as the widest pair reaches (a counting sort), the touching pairs
// (and those within 0.1) found once, six passes that take away the part of each pair's closing speed that
// would take it past touching and part an overlap by 0.4 of itself (at most 0.2 units), the character (a
// heavy circle of 0.5 walking the demo's figure eight at 5 units a second) shoving what it meets, the
// bodies moved; then each arrow (radius 0.25, 16 units a second, 24 units of range, fired again from the
// character in a random direction at its end) sweeps its step through the grid's cells and hits each body
// it touches once in its flight. No engine, no components, no Box2D: plain arrays.

#include <cstdint>
#include <vector>

class CrowdFloor {
public:
    CrowdFloor(int monsters, uint32_t seed);
    // One frame of `seconds`: the steps it owes.
    void Frame(double seconds);
    long long hits() const { return hits_; }
    int pairs() const { return lastPairs_; }

private:
    struct V {
        float x = 0, y = 0;
    };
    void Step(float dt);
    void Grid();
    float Random01();

    std::vector<V> p_, v_;
    std::vector<float> r_;
    std::vector<V> arrowP_, arrowD_;
    std::vector<float> arrowFlown_;
    std::vector<std::vector<uint32_t>> arrowHit_;
    V hero_;
    double time_ = 0, accumulator_ = 0;
    uint32_t rng_;
    long long hits_ = 0;
    int lastPairs_ = 0;
    // The grid of the step: cells over the crowd's box.
    float cell_ = 1.0f, minX_ = 0, minY_ = 0;
    int cols_ = 0, rows_ = 0;
    std::vector<uint32_t> start_, order_;
    std::vector<uint32_t> pairA_, pairB_;
};
