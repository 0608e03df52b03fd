#pragma once
// Keeps the bodies of a crowd apart without Box2D contacts.
//
// Box2D solves every touching pair of a dense crowd as a contact: thousands of bodies pressing on each other
// make tens of thousands of contacts a step, each found, built, solved and reported. Bodies on a crowd layer
// (Physics2D::SetCrowdLayer) do not meet each other in Box2D at all; once a step, before Box2D moves
// anything, this pass finds the pairs that touch on a uniform grid and changes their velocities for that
// step only, as a contact solver would:
//   - a pair that touches, or will within `contactMargin`, may not move further into each other: the part
//     of their relative velocity that would take them past touching is removed, shared by inverse mass, so
//     the one behind stops at the one in front, a light body gives way to a heavy one and a shove (a
//     knock-back) carries the one it hits;
//   - a pair that overlaps by more than `slop` moves apart by `stiffness` of the overlap this step (at most
//     `maxCorrection`), which is what keeps a crowd pressing on its target from piling up.
// Box2D then moves the bodies with those velocities against everything else (walls, the player, obstacles),
// so walls still win over the crowd.
//
// Plain data in, plain data out: the caller gathers the bodies into one packed array and scatters the
// velocities back. The result depends only on the array and its order (no hashing of addresses, no
// threads), so the same crowd gives the same step on every run. Scratch memory is kept between calls.

#include "core/MathTypes.h"

#include <cstdint>
#include <vector>

class CrowdSeparation {
public:
    struct Body {
        Vector2 position;
        Vector2 velocity;     // in: this step's velocity; out: with the separation's changes
        float radius = 0;     // the circle the body keeps others out of
        float inverseMass = 0;  // 0: pushes, is never pushed (a kinematic body)
        // Who the body is, unique among the bodies of a call and the same for as long as it lives: a pair
        // that still touches starts from the push it needed the step before (see warmStart).
        uint32_t id = 0;
        // Not in Box2D (a crowd body moved beside its step): this pass alone keeps it apart from guests.
        bool outside = false;
        // A body of another layer (the character) that joins the pass as a heavy circle: it meets only the
        // bodies that are `outside`; Box2D keeps it apart from the rest.
        bool guest = false;
    };

    // Share of an overlap (beyond `slop`) removed in one step, and the most removed in one step, world units.
    float stiffness = 0.4f;
    float maxCorrection = 0.2f;
    // Overlap left alone, world units: resting neighbours do not jitter.
    float slop = 0.01f;
    // Gap within which two bodies count as touching, world units.
    float contactMargin = 0.1f;
    // Passes over the touching pairs. More passes let a push travel further through a dense crowd.
    int iterations = 6;
    // Share of last step's push a pair that still touches starts from. A crowd pressing on something
    // needs about the same pushes step after step; starting from them, a few passes carry a push through
    // a crowd a hundred bodies deep, where starting from nothing they would reach a few bodies. The match
    // goes by the body's place in the list and its id, so a list that keeps its order (bodies added at
    // the end) keeps nearly every push.
    float warmStart = 0.9f;

    // Changes the velocities of `bodies` for a step of `dt` seconds (see above). Bodies with a position that
    // is not finite are left alone.
    void Solve(std::vector<Body>& bodies, float dt);

    // Pairs found touching in the last Solve.
    int LastPairCount() const { return static_cast<int>(pairs_.size()); }
    // Drops the pushes kept from the last step (a new world: its ids mean other bodies).
    void Forget();

private:
    // A body as the pass works on it: packed, in the order of the cells.
    struct Hot {
        float x, y, vx, vy, r, w;
        int body;     // index in the caller's list
        uint32_t id;  // the caller's id
        int last;     // its place in last step's cell order, -1 when it was not there or in another place
        uint32_t flags;  // kOutside, kGuest
    };
    static constexpr uint32_t kOutside = 1, kGuest = 2;
    struct Pair {
        int a, b;        // in hot_
        float nx, ny;    // unit normal from b towards a
        float bias;      // separating speed the pair must reach, world units per second
        float impulse;   // accumulated over the passes, never negative: a contact only pushes
        float share;     // 1 / (inverse mass a + inverse mass b)
        float wa, wb;    // the inverse masses
    };
    // Last step's push of a pair, kept with each of its two bodies under the body's place in the list.
    struct Warm {
        uint32_t partner;  // the other body's id
        float impulse;
    };
    void Gather(const std::vector<Body>& bodies);
    void FindPairs(float dt);
    void Interleave();
    // Body s against the bodies [from, to) of hot_ for which inCell(place) holds.
    template <class InCell>
    void Against(int s, int from, int to, float invDt, InCell inCell);
    void Found(int s, int t, float dx, float dy, float d2, float reach, float invDt);
    static int32_t CellCoord(float v);
    uint32_t Bucket(int32_t cx, int32_t cy) const;
    float LastImpulse(int a, int b) const;
    void KeepImpulses(const std::vector<Body>& bodies);

    float cell_ = 1.0f;
    bool dense_ = true;           // a grid over the crowd's box; else a hash table of cells
    int32_t x0_ = 0, y0_ = 0, cols_ = 0, rows_ = 0;  // the grid
    uint32_t buckets_ = 0;        // cells of the grid, or the table's size (a power of two)
    struct Coords {
        int32_t cx, cy;
    };
    std::vector<Coords> coords_;  // by body: its cell
    std::vector<int32_t> medianScratch_;
    std::vector<int> cellOf_;     // by body: its bucket
    std::vector<int> cellStart_;  // by bucket: where its bodies begin in hot_
    std::vector<int> cellFill_;
    struct Place {
        float x, y, r;
        int32_t cx, cy;  // its cell
    };
    std::vector<Hot> hot_;
    std::vector<Place> place_;  // the places and radii of hot_, for finding pairs
    std::vector<Vector2> vel_;  // the velocities of hot_, as the passes change them
    std::vector<Pair> pairs_;
    std::vector<int> touching_;      // Against's scratch
    std::vector<Pair> interleaved_;  // the pairs laid out by level (see Interleave)
    std::vector<int> levelOfBody_, levelOfPair_, levelStart_;
    int levels_ = 0;
    std::vector<int> lastHot_;        // by place in the caller's list: the body's place in last step's hot_
    std::vector<uint32_t> lastId_;    // by place in last step's hot_: the id of the body there
    std::vector<int> warmStart_;      // by place in last step's hot_ + 1: where its pushes begin in warm_
    std::vector<Warm> warm_;
};
