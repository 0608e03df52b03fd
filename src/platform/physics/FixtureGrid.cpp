#include "physics/FixtureGrid.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int64_t kMaxCellsPerItem = 16;

bool Touch(const b2AABB& a, const b2AABB& b) {
    // Box2D's own test: boxes that only touch overlap.
    return !(b.lowerBound.x - a.upperBound.x > 0.0f || b.lowerBound.y - a.upperBound.y > 0.0f ||
             a.lowerBound.x - b.upperBound.x > 0.0f || a.lowerBound.y - b.upperBound.y > 0.0f);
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

void FixtureGrid::Build(const b2World& world, uint16_t categories) {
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
            items_.push_back({box, const_cast<b2Fixture*>(f)});
        }
    }
    const size_t n = items_.size();
    stamp_.assign(n, 0);
    query_ = 0;
    if (n == 0) {
        mask_ = 0;
        start_.assign(2, 0);
        slots_.clear();
        return;
    }

    // Cells twice the common size: most fixtures lie in one to four of them.
    extents_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 e = items_[i].box.GetExtents();
        extents_[i] = 2.0f * std::max(e.x, e.y);
    }
    std::nth_element(extents_.begin(), extents_.begin() + static_cast<std::ptrdiff_t>(n / 2), extents_.end());
    cell_ = std::clamp(2.0f * extents_[n / 2], 0.25f, 64.0f);

    uint32_t buckets = 16;
    while (buckets < 2 * n) buckets *= 2;
    mask_ = buckets - 1;
    // Each item's cells once (their corners), then a counting sort by bucket: the first pass counts, the
    // second places; a bucket keeps its items in order. A large item gets no cells.
    start_.assign(static_cast<size_t>(buckets) + 1, 0);
    spans_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const b2AABB& b = items_[i].box;
        Span& sp = spans_[i];
        sp = {CellOf(b.lowerBound.x), CellOf(b.lowerBound.y), CellOf(b.upperBound.x), CellOf(b.upperBound.y)};
        if ((int64_t{sp.x1} - sp.x0 + 1) * (int64_t{sp.y1} - sp.y0 + 1) > kMaxCellsPerItem) {
            large_.push_back(i);
            sp.x1 = sp.x0 - 1;  // no cells
        }
    }
    const auto eachCell = [this](const Span& sp, auto&& fn) {
        for (int32_t cy = sp.y0; cy <= sp.y1; ++cy)
            for (int32_t cx = sp.x0; cx <= sp.x1; ++cx) fn(Bucket(cx, cy));
    };
    for (uint32_t i = 0; i < n; ++i) eachCell(spans_[i], [this](uint32_t bucket) { ++start_[bucket + 1]; });
    for (size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    slots_.resize(start_[buckets]);
    std::vector<uint32_t>& fill = found_;  // reused as the fill cursors while building
    fill.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < n; ++i)
        eachCell(spans_[i], [this, &fill, i](uint32_t bucket) { slots_[fill[bucket]++] = i; });
    fill.clear();
}

void FixtureGrid::Query(const b2AABB& box, std::vector<b2Fixture*>& out) {
    out.clear();
    if (items_.empty()) return;
    if (++query_ == 0) {  // the stamps wrapped: forget them all
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    found_.clear();
    const int32_t x0 = CellOf(box.lowerBound.x), x1 = CellOf(box.upperBound.x);
    const int32_t y0 = CellOf(box.lowerBound.y), y1 = CellOf(box.upperBound.y);
    if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > kMaxCellsPerItem) {
        // A query larger than the grid is made for: every item, tested.
        for (uint32_t i = 0; i < items_.size(); ++i)
            if (Touch(items_[i].box, box)) found_.push_back(i);
    } else {
        for (int32_t cy = y0; cy <= y1; ++cy)
            for (int32_t cx = x0; cx <= x1; ++cx) {
                const uint32_t bucket = Bucket(cx, cy);
                for (uint32_t s = start_[bucket]; s < start_[bucket + 1]; ++s) {
                    const uint32_t i = slots_[s];
                    if (stamp_[i] == query_) continue;
                    stamp_[i] = query_;
                    if (Touch(items_[i].box, box)) found_.push_back(i);
                }
            }
        for (uint32_t i : large_)
            if (Touch(items_[i].box, box)) found_.push_back(i);
    }
    // In layout order, whatever cells they were met in.
    std::sort(found_.begin(), found_.end());
    for (uint32_t i : found_) out.push_back(items_[i].fixture);
}
