#pragma once
// FixtureGrid: the fixtures of a Box2D world in a uniform grid, rebuilt once a step, for many small box queries
// at once. Box2D's own tree answers one query in about twenty node visits; a storm of a few thousand arrows
// asking it each step costs more than laying the world's fixtures into cells once and reading a few cells per
// arrow. A query finds every fixture whose own box (the one Box2D computes at each step, around the shape where
// the step began and where it ended) touches the query box, each once: what the tree finds, less the fixtures
// that only its fattened boxes reach, which no shape inside the query box can touch.

#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

class FixtureGrid {
public:
    // Whether one grid pays for `queries` box queries in a world of `fixtures`, against asking the tree each time.
    static bool Pays(size_t queries, size_t fixtures);

    // Lays out the fixtures of the world's enabled bodies whose category has a bit in `categories`, in the
    // order of Box2D's body and fixture lists. Fixtures much larger than the common size (walls, big sensors)
    // are kept apart and tested against every query.
    void Build(const b2World& world, uint16_t categories);
    // A fixture found, with what a caller reads of it first: its body, its user data and its category, copied
    // while laying out, so that sorting out candidates touches no Box2D memory.
    struct Found {
        b2Fixture* fixture;
        const b2Body* body;
        uintptr_t user;
        uint16_t category;
        uint32_t item = 0;  // its place in the layout (set by Query)
    };
    // Lays out the given boxes instead, in their order (fixtures Box2D does not see: the crowd's). With
    // `byCentre`, for many small boxes of about one size, each goes into the one cell of its centre and
    // queries look as far around them as the largest box reaches: one slot a box to lay out instead of up to
    // four. What a query finds is the same either way.
    struct Entry {
        b2AABB box;
        Found found;
    };
    void Build(const std::vector<Entry>& entries, bool byCentre = false);
    size_t Count() const { return items_.size(); }
    // The fixtures whose box touches `box`, in the order laid out, into `out` (cleared first).
    void Query(const b2AABB& box, std::vector<Found>& out);
    size_t LargeCount() const { return large_.size(); }

private:
    using Item = Entry;
    void Layout();
    int32_t CellOf(float v) const;
    uint32_t Bucket(int32_t cx, int32_t cy) const;

    float cell_ = 1.0f;
    bool byCentre_ = false;
    float reach_ = 0.0f;               // by centre: the largest half size of a box
    uint32_t mask_ = 0;                // buckets - 1 (a power of two)
    struct Span {
        int32_t x0, y0, x1, y1;  // the cells an item covers, corner to corner (none when x1 < x0)
    };
    // An item as a bucket holds it: its box and its first cell beside its index, so that a query reads a
    // bucket front to back and touches no other memory.
    struct Slot {
        b2AABB box;
        int32_t cx0, cy0;  // the item's lower corner cell
        uint32_t item;
    };
    template <class Fn>
    void EachBucket(const Span& sp, Fn&& fn) const;

    std::vector<Item> items_;          // the fixtures laid out, in order
    std::vector<Span> spans_;          // by item
    std::vector<uint32_t> large_;      // items tested against every query
    std::vector<uint32_t> start_;      // by bucket: where its items begin in slots_
    std::vector<Slot> slots_;          // bucket after bucket, each bucket in item order, an item once a bucket
    std::vector<uint32_t> fill_;
    std::vector<uint32_t> found_;
    std::vector<float> extents_;
};
