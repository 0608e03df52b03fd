#include "physics/FixtureGrid.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int64_t kMaxCellsPerItem = 16;
// A query by centre reads more, smaller cells (see Layout).
constexpr int64_t kMaxCellsPerCentreQuery = 64;

bool Touch(const b2AABB& a, const b2AABB& b) {
    // Box2D's own test: boxes that only touch overlap. `|` rather than `||`: all four, no branches.
    return !((b.lowerBound.x - a.upperBound.x > 0.0f) | (b.lowerBound.y - a.upperBound.y > 0.0f) |
             (a.lowerBound.x - b.upperBound.x > 0.0f) | (a.lowerBound.y - b.upperBound.y > 0.0f));
}
}  // namespace

bool FixtureGrid::Pays(size_t queries, size_t fixtures) {
    // A query down the tree visits about 2 log2(n) nodes; laying out a fixture costs about five visits (measured:
    // the two break even at 300 arrows over 1 300 bodies, the grid saves a tenth of the frame's instructions at
    // 1 500 over 6 500).
    if (queries < 32 || fixtures < 64) return false;
    return static_cast<double>(queries) * 2.0 * std::log2(static_cast<double>(fixtures)) > 5.0 * static_cast<double>(fixtures);
}

int32_t FixtureGrid::CellOf(float v) const {
    return static_cast<int32_t>(std::clamp(std::floor(v / cell_), -1073741824.0f, 1073741823.0f));
}

uint32_t FixtureGrid::Bucket(int32_t cx, int32_t cy) const {
    return ((static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cy) * 19349663u)) & mask_;
}

template <class Fn>
void FixtureGrid::EachBucket(const Span& sp, Fn&& fn) const {
    // Two cells of one item may hash to one bucket; the bucket holds it once.
    if (sp.x0 == sp.x1 && sp.y0 == sp.y1) {
        fn(Bucket(sp.x0, sp.y0));
        return;
    }
    uint32_t seen[kMaxCellsPerItem];
    int count = 0;
    for (int32_t cy = sp.y0; cy <= sp.y1; ++cy)
        for (int32_t cx = sp.x0; cx <= sp.x1; ++cx) {
            const uint32_t bucket = Bucket(cx, cy);
            if (std::find(seen, seen + count, bucket) != seen + count) continue;
            seen[count++] = bucket;
            fn(bucket);
        }
}

void FixtureGrid::Build(const b2World& world, uint16_t categories) {
    byCentre_ = false;
    items_.clear();
    large_.clear();
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if ((f->GetFilterData().categoryBits & categories) == 0) continue;
            const int children = f->GetShape()->GetChildCount();
            if (children <= 0) continue;
            b2AABB box = f->GetAABB(0);
            for (int i = 1; i < children; ++i) box.Combine(f->GetAABB(i));
            b2Fixture* fixture = const_cast<b2Fixture*>(f);
            items_.push_back({box, {fixture, b, fixture->GetUserData().pointer, f->GetFilterData().categoryBits}});
        }
    }
    Layout();
}

void FixtureGrid::Build(const std::vector<Entry>& entries, bool byCentre) {
    byCentre_ = byCentre;
    items_.assign(entries.begin(), entries.end());
    large_.clear();
    Layout();
}

void FixtureGrid::Layout() {
    const size_t n = items_.size();
    if (n == 0) {
        mask_ = 0;
        start_.assign(2, 0);
        slots_.clear();
        return;
    }

    // Cells twice the common size: most fixtures lie in one to four of them (by centre, see below).
    extents_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 e = items_[i].box.GetExtents();
        extents_[i] = 2.0f * std::max(e.x, e.y);
    }
    std::nth_element(extents_.begin(), extents_.begin() + static_cast<std::ptrdiff_t>(n / 2), extents_.end());
    // By centre, a query reads the cells around it as far as the largest box reaches: smaller cells (one and a
    // half times the common size) leave fewer boxes outside the query to test.
    cell_ = std::clamp((byCentre_ ? 1.5f : 2.0f) * extents_[n / 2], 0.25f, 64.0f);

    uint32_t buckets = 16;
    while (buckets < 2 * n) buckets *= 2;
    mask_ = buckets - 1;
    // Each item's cells once (their corners), then a counting sort by bucket: the first pass counts, the
    // second places; a bucket keeps its items in order. A large item gets no cells.
    start_.assign(static_cast<size_t>(buckets) + 1, 0);
    spans_.resize(n);
    reach_ = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const b2AABB& b = items_[i].box;
        Span& sp = spans_[i];
        if (byCentre_) {
            const b2Vec2 c = b.GetCenter(), e = b.GetExtents();
            reach_ = std::max(reach_, std::max(e.x, e.y));
            sp = {CellOf(c.x), CellOf(c.y), CellOf(c.x), CellOf(c.y)};
            continue;
        }
        sp = {CellOf(b.lowerBound.x), CellOf(b.lowerBound.y), CellOf(b.upperBound.x), CellOf(b.upperBound.y)};
        if ((int64_t{sp.x1} - sp.x0 + 1) * (int64_t{sp.y1} - sp.y0 + 1) > kMaxCellsPerItem) {
            large_.push_back(i);
            sp.x1 = sp.x0 - 1;  // no cells
        }
    }
    for (uint32_t i = 0; i < n; ++i) EachBucket(spans_[i], [this](uint32_t bucket) { ++start_[bucket + 1]; });
    for (size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    slots_.resize(start_[buckets]);
    fill_.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
        const Slot slot{items_[i].box, spans_[i].x0, spans_[i].y0, i};
        EachBucket(spans_[i], [this, &slot](uint32_t bucket) { slots_[fill_[bucket]++] = slot; });
    }
}

void FixtureGrid::Query(const b2AABB& box, std::vector<Found>& out) {
    out.clear();
    if (items_.empty()) return;
    size_t found = 0;
    const auto room = [this, &found](size_t more) {
        if (found_.size() < found + more) found_.resize(std::max(found + more, 2 * found_.size()));
    };
    // By centre, the cells of every centre whose box can reach the query's.
    const float reach = byCentre_ ? reach_ : 0.0f;
    const int32_t x0 = CellOf(box.lowerBound.x - reach), x1 = CellOf(box.upperBound.x + reach);
    const int32_t y0 = CellOf(box.lowerBound.y - reach), y1 = CellOf(box.upperBound.y + reach);
    if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > (byCentre_ ? kMaxCellsPerCentreQuery : kMaxCellsPerItem)) {
        // A query larger than the grid is made for: every item, tested.
        room(items_.size());
        for (uint32_t i = 0; i < items_.size(); ++i) {
            found_[found] = i;
            found += Touch(items_[i].box, box) ? 1 : 0;
        }
    } else {
        for (int32_t cy = y0; cy <= y1; ++cy)
            for (int32_t cx = x0; cx <= x1; ++cx) {
                // A bucket may also hold items of other cells that hash alike. An item that touches the box
                // covers cells the query covers too, and is reported in just one of them: the cell where the
                // two spans of cells begin. Written without branches: whether a fixture is found is data, and
                // branching on it mispredicts.
                const uint32_t bucket = Bucket(cx, cy);
                const uint32_t begin = start_[bucket], end = start_[bucket + 1];
                room(end - begin);
                for (uint32_t s = begin; s < end; ++s) {
                    const Slot& slot = slots_[s];
                    const bool here = std::max(slot.cx0, x0) == cx && std::max(slot.cy0, y0) == cy;
                    found_[found] = slot.item;
                    found += here & Touch(slot.box, box) ? 1 : 0;
                }
            }
        room(large_.size());
        for (uint32_t i : large_) {
            found_[found] = i;
            found += Touch(items_[i].box, box) ? 1 : 0;
        }
    }
    // In layout order, whatever cells they were met in.
    std::sort(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(found));
    for (size_t k = 0; k < found; ++k) {
        out.push_back(items_[found_[k]].found);
        out.back().item = found_[k];
    }
}
