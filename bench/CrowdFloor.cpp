/*
 * Moves a crowd of circles, one walking character and a set of piercing arrows held in parallel
 * arrays, so their bare cost can be timed. Frame banks time and pays it out in fixed calls of
 * Step, which aims the bodies, has Grid sort them into cells, lists near pairs, corrects
 * velocities, moves everything and sweeps the arrows. A body's index is its identity in the pair
 * and hit lists, so bodies stay in place and order_ holds their sorted view. The grid is built
 * once a step, before the bodies move, and the later stages read it as it was then.
 */
#include "CrowdFloor.h"

#include <algorithm>
#include <cmath>

namespace {
// The widest radius, 0.62, is written out again in Grid's cell width and in the arrows' reach. A
// larger radius here needs both raised, or pairs and hits would be missed.
constexpr float kRadii[5] = {0.34f, 0.42f, 0.45f, 0.45f, 0.62f};
constexpr float kChase = 3.0f, kMargin = 0.1f, kArrowR = 0.25f, kArrowSpeed = 16.0f, kRange = 24.0f;
constexpr float kHeroR = 0.5f, kHeroSpeed = 5.0f;
constexpr int kPasses = 6;
}  // namespace

// A zero seed becomes 1 because the generator only shifts and xors its state, so it would return
// zero for ever.
CrowdFloor::CrowdFloor(int monsters, uint32_t seed) : rng_(seed ? seed : 1) {
    const int n = std::max(0, monsters);
    // For 1000 bodies the root is about 15.96, so the disc runs from 3 to about 18.96 units. With
    // no bodies the loop below is skipped, and its division by n with it.
    const float inner = 3.0f, outer = inner + std::sqrt(static_cast<float>(n) * 0.8f / 3.14159265f);
    for (int i = 0; i < n; ++i) {
        const float a = 2.399963f * static_cast<float>(i);
        const float r = inner + (outer - inner) * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        p_.push_back({std::cos(a) * r, std::sin(a) * r});
        v_.push_back({});
        r_.push_back(kRadii[i % 5]);
    }
    const int arrows = static_cast<int>(std::lround(n * 0.3f));
    for (int i = 0; i < arrows; ++i) {
        const float a = Random01() * 6.2831853f;
        const V d{std::cos(a), std::sin(a)};
        // Arrows start spread along their range, so they do not all run out in the same step: of
        // 300 arrows, number 150 starts 12 units out.
        const float along = kRange * static_cast<float>(i) / static_cast<float>(std::max(1, arrows));
        arrowP_.push_back({d.x * along, d.y * along});
        arrowD_.push_back(d);
        arrowFlown_.push_back(along);
        arrowHit_.emplace_back();
    }
}

float CrowdFloor::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits over 2^24 fit a float exactly, so the result stays below 1; all 32 bits
    // could round up to it.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Frames of 1/60 s owe no step at first, then usually one: after two frames 0.0333 s is banked,
// one step runs and 0.0133 s stays. The clock advances before the steps, so all steps of one call
// see the same time_.
void CrowdFloor::Frame(double seconds) {
    time_ += seconds;
    accumulator_ += seconds;
    while (accumulator_ >= 0.02f) {
        Step(0.02f);
        accumulator_ -= 0.02f;
    }
}

void CrowdFloor::Grid() {
    const size_t n = p_.size();
    // The box starts at the character, so its cell exists too and an empty crowd still gives a
    // valid grid.
    float x0 = hero_.x, y0 = hero_.y, x1 = hero_.x, y1 = hero_.y;
    for (const V& q : p_) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // A cell is 1.34 units wide, the furthest apart two bodies can be and still pair, so a body's
    // partners lie in its own cell or the eight around it.
    cell_ = 2.0f * 0.62f + kMargin;
    // The spare cell on the low side keeps the offsets positive, where the integer casts below
    // round down as a floor would.
    minX_ = x0 - cell_, minY_ = y0 - cell_;
    cols_ = static_cast<int>((x1 - minX_) / cell_) + 2;
    rows_ = static_cast<int>((y1 - minY_) / cell_) + 2;
    start_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
    std::vector<uint32_t> cellOf(n);
    for (size_t i = 0; i < n; ++i) {
        const int cx = static_cast<int>((p_[i].x - minX_) / cell_), cy = static_cast<int>((p_[i].y - minY_) / cell_);
        cellOf[i] = static_cast<uint32_t>(cy * cols_ + cx);
        // Counting one slot late lets the running sum turn counts into first positions: cells
        // holding 2, 0 and 3 bodies give 0, 2, 2, 5. Cell c then owns order_ from start_[c] up to,
        // but not including, start_[c + 1].
        ++start_[cellOf[i] + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    order_.resize(n);
    // The write positions advance in a copy, because start_ must still mark the cell bounds for
    // Step.
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < n; ++i) order_[fill[cellOf[i]]++] = static_cast<uint32_t>(i);
}

void CrowdFloor::Step(float dt) {
    const size_t n = p_.size();
    // The character walks one second in three along the figure eight.
    const float t = static_cast<float>(time_);
    if (std::fmod(t, 3.0f) < 1.0f) {
        hero_.x += std::cos(t * 0.3f) * kHeroSpeed * dt;
        hero_.y += std::sin(t * 0.6f) * kHeroSpeed * dt;
    }
    for (size_t i = 0; i < n; ++i) {
        const float dx = hero_.x - p_[i].x, dy = hero_.y - p_[i].y, d = std::sqrt(dx * dx + dy * dy);
        // Velocity is set afresh each step, so no push from the last one survives. A body almost
        // on the character gets none, which avoids dividing by zero.
        v_[i] = d > 1e-4f ? V{dx / d * kChase, dy / d * kChase} : V{};
    }
    Grid();
    pairA_.clear();
    pairB_.clear();
    for (int cy = 0; cy < rows_; ++cy)
        for (int cx = 0; cx < cols_; ++cx) {
            const uint32_t c = static_cast<uint32_t>(cy * cols_ + cx);
            for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
                const uint32_t i = order_[k];
                // This cell (later bodies only) and four neighbours ahead: each pair once.
                static constexpr int kDx[5] = {0, 1, -1, 0, 1}, kDy[5] = {0, 0, 1, 1, 1};
                for (int q = 0; q < 5; ++q) {
                    const int nx = cx + kDx[q], ny = cy + kDy[q];
                    if (nx < 0 || nx >= cols_ || ny >= rows_) continue;
                    const uint32_t o = static_cast<uint32_t>(ny * cols_ + nx);
                    for (uint32_t m = (q == 0 ? k + 1 : start_[o]); m < start_[o + 1]; ++m) {
                        const uint32_t j = order_[m];
                        const float dx = p_[j].x - p_[i].x, dy = p_[j].y - p_[i].y, reach = r_[i] + r_[j] + kMargin;
                        if (dx * dx + dy * dy < reach * reach) {
                            pairA_.push_back(i);
                            pairB_.push_back(j);
                        }
                    }
                }
            }
        }
    lastPairs_ = static_cast<int>(pairA_.size());
    // Each pair sees the velocities left by the pairs before it, so a push travels through the
    // crowd over the passes. Positions stay fixed meanwhile.
    for (int pass = 0; pass < kPasses; ++pass)
        for (size_t k = 0; k < pairA_.size(); ++k) {
            const uint32_t i = pairA_[k], j = pairB_[k];
            const float dx = p_[j].x - p_[i].x, dy = p_[j].y - p_[i].y, d = std::sqrt(dx * dx + dy * dy);
            if (d < 1e-5f) continue;
            const float nx = dx / d, ny = dy / d, gap = d - r_[i] - r_[j];
            const float closing = (v_[j].x - v_[i].x) * nx + (v_[j].y - v_[i].y) * ny;
            // Despite its name, closing is positive when the pair moves apart, and allowed is the
            // least value accepted. A gap of 0.05 gives -2.5, an approach that just touches after
            // 0.02 s; an overlap of 0.3 gives 6, and one of 0.6 meets the cap and gives 10.
            const float allowed = gap > 0.0f ? -gap / dt : std::min(0.4f * -gap, 0.2f) / dt;
            if (closing >= allowed) continue;
            const float half = 0.5f * (allowed - closing);
            v_[i].x -= nx * half, v_[i].y -= ny * half;
            v_[j].x += nx * half, v_[j].y += ny * half;
        }
    // The character shoves the bodies in the cells around it.
    {
        // The character's reach to the widest body is 1.12 units, less than a cell, so the cells
        // next to its own are enough.
        const int hx = static_cast<int>((hero_.x - minX_) / cell_), hy = static_cast<int>((hero_.y - minY_) / cell_);
        for (int cy = std::max(0, hy - 1); cy <= std::min(rows_ - 1, hy + 1); ++cy)
            for (int cx = std::max(0, hx - 1); cx <= std::min(cols_ - 1, hx + 1); ++cx) {
                const uint32_t c = static_cast<uint32_t>(cy * cols_ + cx);
                for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
                    const uint32_t i = order_[k];
                    const float dx = p_[i].x - hero_.x, dy = p_[i].y - hero_.y, d = std::sqrt(dx * dx + dy * dy);
                    const float gap = d - r_[i] - kHeroR;
                    if (gap >= 0.0f || d < 1e-5f) continue;
                    const float nx = dx / d, ny = dy / d, out = (v_[i].x * nx + v_[i].y * ny);
                    // The body takes the whole correction and the character none: an overlap of
                    // 0.1 asks for 5 units a second outwards, enough to clear it in one step.
                    const float need = -gap / dt - out;
                    if (need > 0) v_[i].x += nx * need, v_[i].y += ny * need;
                }
            }
    }
    for (size_t i = 0; i < n; ++i) p_[i].x += v_[i].x * dt, p_[i].y += v_[i].y * dt;
    // What is still overlapping after the move is pushed apart in place, half of it a step (the game's
    // crowd carries its pushes over from step to step instead; without either a deep crowd piles up).
    for (size_t k = 0; k < pairA_.size(); ++k) {
        const uint32_t i = pairA_[k], j = pairB_[k];
        const float dx = p_[j].x - p_[i].x, dy = p_[j].y - p_[i].y, d = std::sqrt(dx * dx + dy * dy);
        const float overlap = r_[i] + r_[j] - d;
        if (overlap <= 0.0f || d < 1e-5f) continue;
        // Dividing by d makes dx and dy a unit direction. Each body moves a quarter of the
        // overlap, so 0.2 becomes 0.1.
        const float push = 0.25f * overlap / d;
        p_[i].x -= dx * push, p_[i].y -= dy * push;
        p_[j].x += dx * push, p_[j].y += dy * push;
    }
    // Arrows: the step's sweep through the grid's cells, each body hit once in a flight.
    const float stepLen = kArrowSpeed * dt;
    for (size_t a = 0; a < arrowP_.size(); ++a) {
        const V from = arrowP_[a], d = arrowD_[a];
        const V to{from.x + d.x * stepLen, from.y + d.y * stepLen};
        const float reach = kArrowR + 0.62f;
        // The clamps keep an arrow outside the grid from reading past start_: its range comes out
        // empty or holds border cells only.
        const int cx0 = std::max(0, static_cast<int>((std::min(from.x, to.x) - reach - minX_) / cell_));
        const int cy0 = std::max(0, static_cast<int>((std::min(from.y, to.y) - reach - minY_) / cell_));
        const int cx1 = std::min(cols_ - 1, static_cast<int>((std::max(from.x, to.x) + reach - minX_) / cell_));
        const int cy1 = std::min(rows_ - 1, static_cast<int>((std::max(from.y, to.y) + reach - minY_) / cell_));
        std::vector<uint32_t>& hit = arrowHit_[a];
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                const uint32_t c = static_cast<uint32_t>(cy * cols_ + cx);
                for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
                    const uint32_t i = order_[k];
                    // Distance from the body's centre to the step's segment.
                    const float px = p_[i].x - from.x, py = p_[i].y - from.y;
                    // The direction has unit length, so the dot product is the distance along the
                    // flight; clamping it picks the nearest point of this step's segment.
                    const float s = std::clamp(px * d.x + py * d.y, 0.0f, stepLen);
                    const float ex = px - d.x * s, ey = py - d.y * s, rr = r_[i] + kArrowR;
                    if (ex * ex + ey * ey >= rr * rr) continue;
                    if (std::find(hit.begin(), hit.end(), i) != hit.end()) continue;
                    hit.push_back(i);
                    ++hits_;
                }
            }
        arrowP_[a] = to;
        // The last stretch has already been swept here, so its hits count. Clearing the list lets
        // the next flight hit the same bodies again.
        if ((arrowFlown_[a] += stepLen) >= kRange) {
            const float ang = Random01() * 6.2831853f;
            arrowD_[a] = {std::cos(ang), std::sin(ang)};
            arrowP_[a] = hero_;
            arrowFlown_[a] = 0;
            hit.clear();
        }
    }
}
