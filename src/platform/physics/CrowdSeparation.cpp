#include "physics/CrowdSeparation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A sparse crowd (two bodies a kilometre apart) must not make a grid of a billion cells: past this many
// cells a body, the cells grow.
constexpr float kCellsPerBody = 2.0f;

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void CrowdSeparation::Solve(std::vector<Body>& bodies, float dt) {
    pairs_.clear();
    if (bodies.size() < 2 || !(dt > 0.0f)) {
        KeepImpulses(bodies);
        return;
    }
    Gather(bodies);
    if (hot_.size() >= 2) FindPairs(dt);
    if (pairs_.empty()) {
        KeepImpulses(bodies);
        return;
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
        const float total = std::max(p.impulse + (p.bias - separating) * p.share, 0.0f);
        const float applied = total - p.impulse;
        p.impulse = total;
        apply(p, applied);
    };
    if (warmStart > 0.0f) {
        for (Pair& p : pairs_) {
            const float start = LastImpulse(p.a, p.b) * warmStart;
            if (start <= 0.0f) continue;
            p.impulse = start;
            apply(p, start);
        }
    }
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

void CrowdSeparation::Forget() {
    pairs_.clear();
    warmId_.clear();
    warmStart_.clear();
    warm_.clear();
}

float CrowdSeparation::LastImpulse(int a, int b) const {
    const Hot& x = hot_[static_cast<size_t>(a)];
    const Hot& y = hot_[static_cast<size_t>(b)];
    // Each pair was kept with both of its bodies; the first one still in its place answers.
    auto kept = [this](const Hot& self, const Hot& other, float& out) {
        const size_t i = static_cast<size_t>(self.body);
        if (i + 1 >= warmStart_.size() || warmId_[i] != self.id) return false;
        out = 0.0f;
        for (int k = warmStart_[i]; k < warmStart_[i + 1]; ++k)
            if (warm_[static_cast<size_t>(k)].partner == other.id) out = warm_[static_cast<size_t>(k)].impulse;
        return true;
    };
    float impulse = 0.0f;
    if (!kept(x, y, impulse)) kept(y, x, impulse);
    return impulse;
}

void CrowdSeparation::KeepImpulses(const std::vector<Body>& bodies) {
    const size_t n = bodies.size();
    warmId_.resize(n);
    for (size_t i = 0; i < n; ++i) warmId_[i] = bodies[i].id;
    warmStart_.assign(n + 1, 0);
    for (const Pair& p : pairs_) {
        if (p.impulse <= 0.0f) continue;
        ++warmStart_[static_cast<size_t>(hot_[static_cast<size_t>(p.a)].body) + 1];
        ++warmStart_[static_cast<size_t>(hot_[static_cast<size_t>(p.b)].body) + 1];
    }
    for (size_t i = 0; i < n; ++i) warmStart_[i + 1] += warmStart_[i];
    warm_.resize(static_cast<size_t>(warmStart_[n]));
    cellFill_.assign(warmStart_.begin(), warmStart_.end() - 1);  // reused as the fill cursor
    for (const Pair& p : pairs_) {
        if (p.impulse <= 0.0f) continue;
        const int ia = hot_[static_cast<size_t>(p.a)].body, ib = hot_[static_cast<size_t>(p.b)].body;
        warm_[static_cast<size_t>(cellFill_[static_cast<size_t>(ia)]++)] = {hot_[static_cast<size_t>(p.b)].id, p.impulse};
        warm_[static_cast<size_t>(cellFill_[static_cast<size_t>(ib)]++)] = {hot_[static_cast<size_t>(p.a)].id, p.impulse};
    }
}

void CrowdSeparation::Gather(const std::vector<Body>& bodies) {
    hot_.clear();
    const int n = static_cast<int>(bodies.size());
    float maxRadius = 0.0f;
    minX_ = std::numeric_limits<float>::max();
    float minY = minX_;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    int placed = 0;
    for (const Body& b : bodies) {
        if (!Finite(b.position)) continue;
        ++placed;
        maxRadius = std::max(maxRadius, b.radius);
        minX_ = std::min(minX_, b.position.x);
        minY = std::min(minY, b.position.y);
        maxX = std::max(maxX, b.position.x);
        maxY = std::max(maxY, b.position.y);
    }
    minY_ = minY;
    if (placed < 2) return;

    // Cells at least as wide as the widest pair can reach, so that every touching pair lies in one cell or
    // two neighbouring ones.
    cell_ = std::max(2.0f * maxRadius + contactMargin, 1e-3f);
    const float width = maxX - minX_, height = maxY - minY;
    const float budget = kCellsPerBody * static_cast<float>(placed) + 16.0f;
    if ((width / cell_ + 1.0f) * (height / cell_ + 1.0f) > budget) cell_ = std::sqrt(width * height / budget) + cell_;
    cols_ = static_cast<int>(width / cell_) + 1;
    rows_ = static_cast<int>(height / cell_) + 1;
    const int cells = cols_ * rows_;

    // Counting sort by cell: the bodies of a cell lie next to each other, in their order in `bodies`.
    cellOf_.assign(static_cast<size_t>(n), -1);
    cellStart_.assign(static_cast<size_t>(cells) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const Body& b = bodies[static_cast<size_t>(i)];
        if (!Finite(b.position)) continue;
        const int cx = std::min(cols_ - 1, static_cast<int>((b.position.x - minX_) / cell_));
        const int cy = std::min(rows_ - 1, static_cast<int>((b.position.y - minY) / cell_));
        const int c = cy * cols_ + cx;
        cellOf_[static_cast<size_t>(i)] = c;
        ++cellStart_[static_cast<size_t>(c) + 1];
    }
    for (int c = 0; c < cells; ++c) cellStart_[static_cast<size_t>(c) + 1] += cellStart_[static_cast<size_t>(c)];
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    hot_.resize(static_cast<size_t>(placed));
    for (int i = 0; i < n; ++i) {
        const int c = cellOf_[static_cast<size_t>(i)];
        if (c < 0) continue;
        const Body& b = bodies[static_cast<size_t>(i)];
        hot_[static_cast<size_t>(cellFill_[static_cast<size_t>(c)]++)] =
            Hot{b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.radius, b.inverseMass, i, b.id};
    }
}

void CrowdSeparation::FindPairs(float dt) {
    const float invDt = 1.0f / dt;
    const float margin = contactMargin;
    // The near test reads only places and radii, packed.
    place_.resize(hot_.size());
    for (size_t i = 0; i < hot_.size(); ++i) place_[i] = {hot_[i].x, hot_[i].y, hot_[i].r};
    auto found = [&](int s, int t, float dx, float dy, float d2, float reach) {
        const Hot& x = hot_[static_cast<size_t>(s)];
        const Hot& y = hot_[static_cast<size_t>(t)];
        const float weight = x.w + y.w;
        if (!(weight > 0.0f)) return;  // two bodies nothing can push
        const float dist = std::sqrt(d2);
        float nx, ny;
        if (dist > 1e-6f) {
            nx = dx / dist;
            ny = dy / dist;
        } else {
            // On top of each other: part them along a direction that depends only on their places in the
            // list the caller gave.
            const Vector2 n = Vector2::FromAngle(137.5f * static_cast<float>((x.body * 7 + y.body) % 360));
            nx = n.x;
            ny = n.y;
        }
        const float overlap = reach - dist;
        // Apart by a gap: they may close it this step, no more. Overlapping: they part by a share of it.
        const float bias = overlap < 0.0f ? overlap * invDt
                                          : std::min(std::max(overlap - slop, 0.0f) * stiffness, maxCorrection) * invDt;
        pairs_.push_back(Pair{s, t, nx, ny, bias, 0.0f, 1.0f / weight, x.w, y.w});
    };
    // Body s against the bodies [from, to) of the cells that follow it.
    auto against = [&](int s, int from, int to) {
        const Place a = place_[static_cast<size_t>(s)];
        for (int t = from; t < to; ++t) {
            const Place& b = place_[static_cast<size_t>(t)];
            const float dx = a.x - b.x, dy = a.y - b.y;
            const float reach = a.r + b.r;
            const float limit = reach + margin;
            const float d2 = dx * dx + dy * dy;
            if (d2 < limit * limit) found(s, t, dx, dy, d2, reach);
        }
    };
    // Each pair once: within a cell and with the cell to its right (the two lie next to each other in the
    // list), then with the three cells of the row above, which lie next to each other too.
    for (int cy = 0; cy < rows_; ++cy) {
        for (int cx = 0; cx < cols_; ++cx) {
            const size_t c = static_cast<size_t>(cy * cols_ + cx);
            const int begin = cellStart_[c], end = cellStart_[c + 1];
            if (begin == end) continue;
            const int sideEnd = cx + 1 < cols_ ? cellStart_[c + 2] : end;
            const bool above = cy + 1 < rows_;
            const size_t row = static_cast<size_t>((cy + 1) * cols_);
            const int aboveBegin = above ? cellStart_[row + static_cast<size_t>(std::max(cx - 1, 0))] : 0;
            const int aboveEnd = above ? cellStart_[row + static_cast<size_t>(std::min(cx + 1, cols_ - 1)) + 1] : 0;
            for (int s = begin; s < end; ++s) {
                against(s, s + 1, sideEnd);
                if (above) against(s, aboveBegin, aboveEnd);
            }
        }
    }
}
