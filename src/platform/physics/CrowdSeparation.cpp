#include "physics/CrowdSeparation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void CrowdSeparation::Solve(std::vector<Body>& bodies, float dt) {
    pairs_.clear();
    if (bodies.size() < 2 || !(dt > 0.0f)) {
        hot_.clear();
        KeepImpulses(bodies);
        return;
    }
    Gather(bodies);
    if (hot_.size() >= 2) FindPairs(dt);
    if (pairs_.empty()) {
        KeepImpulses(bodies);
        return;
    }
    // Last step's pushes looked up while the pairs are still in cell order, the order they were kept in.
    if (warmStart > 0.0f)
        for (Pair& p : pairs_) {
            const float start = LastImpulse(p.a, p.b) * warmStart;
            p.impulse = start > 0.0f ? start : 0.0f;
        }
    // The passes work on the velocities alone, packed.
    vel_.resize(hot_.size());
    for (size_t i = 0; i < hot_.size(); ++i) vel_[i] = {hot_[i].vx, hot_[i].vy};
    auto apply = [this](Pair& p, float impulse) {
        Vector2& a = vel_[static_cast<size_t>(p.a)];
        Vector2& b = vel_[static_cast<size_t>(p.b)];
        a.x += p.nx * impulse * p.wa;
        a.y += p.ny * impulse * p.wa;
        b.x -= p.nx * impulse * p.wb;
        b.y -= p.ny * impulse * p.wb;
    };
    auto relax = [this, &apply](Pair& p) {
        const Vector2& a = vel_[static_cast<size_t>(p.a)];
        const Vector2& b = vel_[static_cast<size_t>(p.b)];
        const float separating = (a.x - b.x) * p.nx + (a.y - b.y) * p.ny;
        // max(wanted, 0) without a branch: the sign is data, and a branch on it mispredicts half the time
        // (compilers keep the branch for a plain max). Exact: w + |w| is 2w or 0.
        const float wanted = p.impulse + (p.bias - separating) * p.share;
        const float total = 0.5f * (wanted + std::fabs(wanted));
        const float applied = total - p.impulse;
        p.impulse = total;
        apply(p, applied);
    };
    Interleave();
    for (Pair& p : pairs_)
        if (p.impulse > 0.0f) apply(p, p.impulse);
    // Passes alternate their direction, so that no side of the crowd is always solved last.
    for (int pass = 0; pass < iterations; ++pass) {
        if (pass % 2 == 0)
            for (Pair& p : pairs_) relax(p);
        else
            for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) relax(*it);
    }
    for (size_t i = 0; i < hot_.size(); ++i) bodies[static_cast<size_t>(hot_[i].body)].velocity = vel_[i];
    KeepImpulses(bodies);
}

void CrowdSeparation::Interleave() {
    // Pairs in cell order share a body with the pair just before them most of the time, so each one waits
    // for the last one's velocities to be written: the passes ran at the speed of one chain of arithmetic.
    // Two pairs of four different bodies can be worked in either order with exactly the same result, so the
    // pairs are put into levels, each pair one level after the last earlier pair that shares a body with it,
    // and laid out level after level (in their order within a level). A body's pairs keep their order, in
    // the passes that run forwards and in those that run backwards, so every pass gives what it gave in cell
    // order, to the bit; but neighbours in the list now belong to different bodies and the processor works
    // on several at once. The levels were worked out as the pairs were found (Found); a counting sort by
    // level keeps the order within each level.
    const size_t n = pairs_.size();
    levelStart_.assign(static_cast<size_t>(levels_) + 2, 0);
    for (size_t k = 0; k < n; ++k) ++levelStart_[static_cast<size_t>(levelOfPair_[k]) + 1];
    for (size_t l = 1; l < levelStart_.size(); ++l) levelStart_[l] += levelStart_[l - 1];
    interleaved_.resize(n);
    for (size_t k = 0; k < n; ++k)
        interleaved_[static_cast<size_t>(levelStart_[static_cast<size_t>(levelOfPair_[k])]++)] = pairs_[k];
    pairs_.swap(interleaved_);
}

void CrowdSeparation::Forget() {
    pairs_.clear();
    lastHot_.clear();
    lastId_.clear();
    warmStart_.clear();
    warm_.clear();
}

float CrowdSeparation::LastImpulse(int a, int b) const {
    const Hot& x = hot_[static_cast<size_t>(a)];
    const Hot& y = hot_[static_cast<size_t>(b)];
    // Each pair was kept with both of its bodies; the first one still in its place in the list answers. A
    // pair was kept once under each body (ids are unique), so the first match is the only one.
    auto kept = [this](const Hot& self, const Hot& other, float& out) {
        if (self.last < 0) return false;
        const size_t h = static_cast<size_t>(self.last);
        out = 0.0f;
        for (int k = warmStart_[h]; k < warmStart_[h + 1]; ++k)
            if (warm_[static_cast<size_t>(k)].partner == other.id) {
                out = warm_[static_cast<size_t>(k)].impulse;
                break;
            }
        return true;
    };
    float impulse = 0.0f;
    if (!kept(x, y, impulse)) kept(y, x, impulse);
    return impulse;
}

void CrowdSeparation::KeepImpulses(const std::vector<Body>& bodies) {
    // Kept under the body's place in the cell order (where the next step's lookups, in cell order too, find
    // them near each other), with a map from the place in the caller's list to it.
    const size_t n = bodies.size(), placed = hot_.size();
    lastHot_.assign(n, -1);
    lastId_.resize(placed);
    for (size_t h = 0; h < placed; ++h) {
        lastHot_[static_cast<size_t>(hot_[h].body)] = static_cast<int>(h);
        lastId_[h] = hot_[h].id;
    }
    warmStart_.assign(placed + 1, 0);
    for (const Pair& p : pairs_) {
        if (p.impulse <= 0.0f) continue;
        ++warmStart_[static_cast<size_t>(p.a) + 1];
        ++warmStart_[static_cast<size_t>(p.b) + 1];
    }
    for (size_t h = 0; h < placed; ++h) warmStart_[h + 1] += warmStart_[h];
    warm_.resize(static_cast<size_t>(warmStart_[placed]));
    cellFill_.assign(warmStart_.begin(), warmStart_.end() - 1);  // reused as the fill cursor
    for (const Pair& p : pairs_) {
        if (p.impulse <= 0.0f) continue;
        warm_[static_cast<size_t>(cellFill_[static_cast<size_t>(p.a)]++)] = {hot_[static_cast<size_t>(p.b)].id, p.impulse};
        warm_[static_cast<size_t>(cellFill_[static_cast<size_t>(p.b)]++)] = {hot_[static_cast<size_t>(p.a)].id, p.impulse};
    }
}

void CrowdSeparation::Gather(const std::vector<Body>& bodies) {
    hot_.clear();
    place_.clear();
    const int n = static_cast<int>(bodies.size());
    float maxRadius = 0.0f;
    int placed = 0;
    for (const Body& b : bodies) {
        if (!Finite(b.position)) continue;
        ++placed;
        maxRadius = std::max(maxRadius, b.radius);
    }
    if (placed < 2) return;

    // Cells as wide as the widest pair can reach, so that every touching pair lies in one cell or two
    // neighbouring ones.
    cell_ = std::max(2.0f * maxRadius + contactMargin, 1e-3f);
    const float perCell = 1.0f / cell_;
    int32_t x0 = std::numeric_limits<int32_t>::max(), y0 = x0, x1 = std::numeric_limits<int32_t>::min(), y1 = x1;
    coords_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Body& b = bodies[static_cast<size_t>(i)];
        if (!Finite(b.position)) continue;
        const int32_t cx = CellCoord(b.position.x * perCell), cy = CellCoord(b.position.y * perCell);
        coords_[static_cast<size_t>(i)] = {cx, cy};
        x0 = std::min(x0, cx);
        x1 = std::max(x1, cx);
        y0 = std::min(y0, cy);
        y1 = std::max(y1, cy);
    }
    // A grid over the crowd's box, its cells in rows: the bodies then lie in the list row by row, and the
    // passes, which follow the list, sweep the crowd in order (which settles a crowd better than any other
    // order). When the box is much larger than the crowd needs, most often one mob with a few stragglers far
    // away (an elite guarding its zone), the grid covers the mob around its middle and the stragglers are
    // clamped onto its edge cells: clamping keeps neighbouring cells neighbours, so no pair is missed, and
    // the edge cells only hold a few more to test. A crowd spread too thin for that hashes its cells into a
    // table instead, so it costs what its bodies cost however far apart they are.
    const int64_t budget = 4 * int64_t{placed} + 64;
    int64_t cols = int64_t{x1} - x0 + 1, rows = int64_t{y1} - y0 + 1;
    dense_ = cols * rows <= budget;
    if (!dense_) {
        medianScratch_.clear();
        for (int i = 0; i < n; ++i)
            if (Finite(bodies[static_cast<size_t>(i)].position)) medianScratch_.push_back(coords_[static_cast<size_t>(i)].cx);
        const auto middle = [this](size_t at) {
            std::nth_element(medianScratch_.begin(), medianScratch_.begin() + static_cast<std::ptrdiff_t>(at), medianScratch_.end());
            return medianScratch_[at];
        };
        const int32_t mx = middle(medianScratch_.size() / 2);
        medianScratch_.clear();
        for (int i = 0; i < n; ++i)
            if (Finite(bodies[static_cast<size_t>(i)].position)) medianScratch_.push_back(coords_[static_cast<size_t>(i)].cy);
        const int32_t my = middle(medianScratch_.size() / 2);
        const int64_t half = static_cast<int64_t>(std::sqrt(static_cast<double>(budget))) / 2;
        const int32_t bx0 = static_cast<int32_t>(std::max<int64_t>(x0, mx - half)), bx1 = static_cast<int32_t>(std::min<int64_t>(x1, mx + half));
        const int32_t by0 = static_cast<int32_t>(std::max<int64_t>(y0, my - half)), by1 = static_cast<int32_t>(std::min<int64_t>(y1, my + half));
        int outside = 0;
        for (int i = 0; i < n; ++i) {
            if (!Finite(bodies[static_cast<size_t>(i)].position)) continue;
            const Coords c = coords_[static_cast<size_t>(i)];
            outside += c.cx < bx0 || c.cx > bx1 || c.cy < by0 || c.cy > by1 ? 1 : 0;
        }
        if (outside * 8 <= placed) {
            dense_ = true;
            x0 = bx0;
            y0 = by0;
            cols = int64_t{bx1} - bx0 + 1;
            rows = int64_t{by1} - by0 + 1;
        }
    }
    size_t table;
    if (dense_) {
        x0_ = x0;
        y0_ = y0;
        cols_ = static_cast<int32_t>(cols);
        rows_ = static_cast<int32_t>(rows);
        table = static_cast<size_t>(cols * rows);
    } else {
        table = 16;
        while (table < 2 * static_cast<size_t>(placed)) table *= 2;
    }
    buckets_ = static_cast<uint32_t>(table);

    // Counting sort by bucket: the bodies of a bucket lie next to each other, in their order in `bodies`.
    cellOf_.assign(static_cast<size_t>(n), -1);
    cellStart_.assign(table + 1, 0);
    for (int i = 0; i < n; ++i) {
        if (!Finite(bodies[static_cast<size_t>(i)].position)) continue;
        const auto [cx, cy] = coords_[static_cast<size_t>(i)];
        const uint32_t bucket = Bucket(cx, cy);
        cellOf_[static_cast<size_t>(i)] = static_cast<int>(bucket);
        ++cellStart_[static_cast<size_t>(bucket) + 1];
    }
    for (size_t c = 0; c < table; ++c) cellStart_[c + 1] += cellStart_[c];
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    hot_.resize(static_cast<size_t>(placed));
    place_.resize(static_cast<size_t>(placed));
    for (int i = 0; i < n; ++i) {
        const int c = cellOf_[static_cast<size_t>(i)];
        if (c < 0) continue;
        const Body& b = bodies[static_cast<size_t>(i)];
        const size_t at = static_cast<size_t>(cellFill_[static_cast<size_t>(c)]++);
        // Where the same body was in last step's cell order, if it is still in its place in the list.
        const size_t si = static_cast<size_t>(i);
        const int was = si < lastHot_.size() ? lastHot_[si] : -1;
        const int last = was >= 0 && lastId_[static_cast<size_t>(was)] == b.id ? was : -1;
        const uint32_t flags = (b.outside ? kOutside : 0u) | (b.guest ? kGuest : 0u);
        hot_[at] = Hot{b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.radius, b.inverseMass, i, b.id, last, flags};
        const auto [cx, cy] = coords_[static_cast<size_t>(i)];
        place_[at] = Place{b.position.x, b.position.y, b.radius, cx, cy};
    }
}

int32_t CrowdSeparation::CellCoord(float v) {
    // Far enough for any world; a body beyond shares the edge cell, which costs time, never a missed pair.
    return static_cast<int32_t>(std::clamp(std::floor(v), -1073741824.0f, 1073741823.0f));
}

uint32_t CrowdSeparation::Bucket(int32_t cx, int32_t cy) const {
    if (dense_) {
        const int64_t x = std::clamp<int64_t>(int64_t{cx} - x0_, 0, cols_ - 1);
        const int64_t y = std::clamp<int64_t>(int64_t{cy} - y0_, 0, rows_ - 1);
        return static_cast<uint32_t>(y * cols_ + x);
    }
    return ((static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cy) * 19349663u)) & (buckets_ - 1);
}

void CrowdSeparation::Found(int s, int t, float dx, float dy, float d2, float reach, float invDt) {
    const Hot& x = hot_[static_cast<size_t>(s)];
    const Hot& y = hot_[static_cast<size_t>(t)];
    const float weight = x.w + y.w;
    if (!(weight > 0.0f)) return;  // two bodies nothing can push
    // A guest meets only the bodies Box2D does not see (two guests never).
    const uint32_t flags = x.flags | y.flags;
    if ((flags & kGuest) && (((x.flags & y.flags) & kGuest) || !(flags & kOutside))) return;
    const float dist = std::sqrt(d2);
    float nx, ny;
    if (dist > 1e-6f) {
        nx = dx / dist;
        ny = dy / dist;
    } else {
        // On top of each other: part them along a direction that depends only on their places in the list
        // the caller gave.
        const Vector2 n = Vector2::FromAngle(137.5f * static_cast<float>((x.body * 7 + y.body) % 360));
        nx = n.x;
        ny = n.y;
    }
    const float overlap = reach - dist;
    // Apart by a gap: they may close it this step, no more. Overlapping: they part by a share of it.
    const float bias = overlap < 0.0f ? overlap * invDt
                                      : std::min(std::max(overlap - slop, 0.0f) * stiffness, maxCorrection) * invDt;
    pairs_.push_back(Pair{s, t, nx, ny, bias, 0.0f, 1.0f / weight, x.w, y.w});
    // Its level (see Interleave): one after the last pair found so far of either body.
    int& ls = levelOfBody_[static_cast<size_t>(s)];
    int& lt = levelOfBody_[static_cast<size_t>(t)];
    const int level = std::max(ls, lt) + 1;
    ls = lt = level;
    levelOfPair_.push_back(level);
    levels_ = std::max(levels_, level);
}

template <class InCell>
void CrowdSeparation::Against(int s, int from, int to, float invDt, InCell inCell) {
    if (from >= to) return;
    const Place a = place_[static_cast<size_t>(s)];
    // Whether a neighbour touches is a coin toss to the branch predictor, so the touching ones are first
    // collected without branching on it, then made pairs in the same order.
    if (touching_.size() < static_cast<size_t>(to - from)) touching_.resize(static_cast<size_t>(to - from));
    int count = 0;
    for (int t = from; t < to; ++t) {
        const Place& b = place_[static_cast<size_t>(t)];
        const float dx = a.x - b.x, dy = a.y - b.y;
        const float limit = a.r + b.r + contactMargin;
        touching_[static_cast<size_t>(count)] = t;
        count += ((dx * dx + dy * dy < limit * limit) & inCell(b)) ? 1 : 0;
    }
    for (int k = 0; k < count; ++k) {
        const int t = touching_[static_cast<size_t>(k)];
        const Place& b = place_[static_cast<size_t>(t)];
        const float dx = a.x - b.x, dy = a.y - b.y;
        Found(s, t, dx, dy, dx * dx + dy * dy, a.r + b.r, invDt);
    }
}

void CrowdSeparation::FindPairs(float dt) {
    const float invDt = 1.0f / dt;
    levelOfBody_.assign(hot_.size(), 0);
    levelOfPair_.clear();
    levels_ = 0;
    if (dense_) {
        // Each pair once: within a cell and with the cell to its right (the two lie next to each other in the
        // list), then with the three cells of the row above, which lie next to each other too.
        auto any = [](const Place&) { return true; };
        for (int32_t cy = 0; cy < rows_; ++cy) {
            for (int32_t cx = 0; cx < cols_; ++cx) {
                const size_t c = static_cast<size_t>(cy * cols_ + cx);
                const int begin = cellStart_[c], end = cellStart_[c + 1];
                if (begin == end) continue;
                const int sideEnd = cx + 1 < cols_ ? cellStart_[c + 2] : end;
                const bool above = cy + 1 < rows_;
                const size_t row = static_cast<size_t>((cy + 1) * cols_);
                const int aboveBegin = above ? cellStart_[row + static_cast<size_t>(std::max(cx - 1, 0))] : 0;
                const int aboveEnd = above ? cellStart_[row + static_cast<size_t>(std::min(cx + 1, cols_ - 1)) + 1] : 0;
                for (int s = begin; s < end; ++s) {
                    Against(s, s + 1, sideEnd, invDt, any);
                    if (above) Against(s, aboveBegin, aboveEnd, invDt, any);
                }
            }
        }
        return;
    }
    // Hashed: a bucket may hold other cells too, so each body looks up its own cell (the bodies after it)
    // and the cells right, up-left, up and up-right, and skips what lies elsewhere.
    static constexpr int32_t kNeighbours[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const int count = static_cast<int>(place_.size());
    for (int s = 0; s < count; ++s) {
        const Place& a = place_[static_cast<size_t>(s)];
        auto inCell = [](int32_t cx, int32_t cy) { return [cx, cy](const Place& b) { return b.cx == cx && b.cy == cy; }; };
        Against(s, s + 1, cellStart_[Bucket(a.cx, a.cy) + 1], invDt, inCell(a.cx, a.cy));
        for (const auto& d : kNeighbours) {
            const int32_t cx = a.cx + d[0], cy = a.cy + d[1];
            const size_t b = Bucket(cx, cy);
            Against(s, cellStart_[b], cellStart_[b + 1], invDt, inCell(cx, cy));
        }
    }
}
