/*
 * Paints small pictures in memory from mathematical shapes. A Shape is a signed distance function,
 * negative inside, with a box around it; a Paint gives a colour for a point. Fill samples both at
 * pixel centres, turns distance into edge coverage and hands the result to Put, which blends it
 * into a float buffer whose colours are already multiplied by alpha. The outline, shadow, tint and
 * composite steps work on that buffer, and ToSurface divides the alpha out again for SDL.
 */
#include "render/Raster.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDeg = 0.017453292519943295f;

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// The box must hold the whole inside of the shape, because Fill visits no pixel beyond it except
// for the soft margin. Too small a box cuts the shape off.
Shape Make(std::function<float(float, float)> f, float x0, float y0, float x1, float y1) {
    Shape s;
    s.sdf = std::move(f);
    s.x0 = x0;
    s.y0 = y0;
    s.x1 = x1;
    s.y1 = y1;
    return s;
}
}  // namespace

// ---------------------------------------------------------------------------------------------- shapes

Shape Shape::Circle(float cx, float cy, float r) {
    return Make([=](float x, float y) { return Len(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r);
}

Shape Shape::Ellipse(float cx, float cy, float rx, float ry, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    const float m = std::min(rx, ry);
    // The longer radius is used both ways, so the box holds the ellipse at any rotation.
    const float ext = std::max(rx, ry);
    // Scaled-circle distance: exact on the axes, close enough elsewhere for soft edges of a pixel or two.
    return Make(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // Turns the point into the ellipse's own axes, which is cheaper than turning the
            // ellipse.
            const float u = dx * c + dy * s, v = -dx * s + dy * c;
            const float k = Len(u / rx, v / ry);
            // At the centre the formula below tends to 0 / 0, so the shorter radius is returned as
            // the depth.
            if (k < 1e-6f) return -m;
            // Gradient-corrected distance keeps the edge width even along thin ellipses.
            const float g = Len(u / (rx * rx), v / (ry * ry));
            // With radii 10 and 5, the point 12 along the long axis has k = 1.2 and g = 0.12,
            // giving 1.2 * 0.2 / 0.12 = 2, the true distance.
            return k * (k - 1.0f) / std::max(g, 1e-6f);
        },
        cx - ext, cy - ext, cx + ext, cy + ext);
}

Shape Shape::Box(float cx, float cy, float hw, float hh, float round, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    // A corner radius beyond the shorter half-side would make the inner box negative in size.
    round = std::min(round, std::min(hw, hh));
    // A turned box reaches as far as its half-diagonal, so that bounds it at any angle.
    const float ext = degrees == 0.0f ? 0.0f : Len(hw, hh);
    const float ex = degrees == 0.0f ? hw : ext, ey = degrees == 0.0f ? hh : ext;
    return Make(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // Measures against a box shrunk by the corner radius; subtracting the radius at the
            // end grows it back with round corners. For half-sizes 10 and 4 with round 2, the
            // point (12, 0) gives u = 4, v = -2 and a distance of 4 - 2 = 2.
            const float u = std::fabs(dx * c + dy * s) - (hw - round);
            const float v = std::fabs(-dx * s + dy * c) - (hh - round);
            const float outside = Len(std::max(u, 0.0f), std::max(v, 0.0f));
            return outside + std::min(std::max(u, v), 0.0f) - round;
        },
        cx - ex, cy - ey, cx + ex, cy + ey);
}

Shape Shape::Capsule(float ax, float ay, float bx, float by, float ra, float rb) {
    // A negative second radius means the same radius at both ends.
    if (rb < 0) rb = ra;
    const float r = std::max(ra, rb);
    return Make(
        [=](float x, float y) {
            const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
            const float l2 = vx * vx + vy * vy;
            // The nearest place on the centre line, 0 at a and 1 at b. When both ends coincide it
            // stays 0 and the shape is a circle of radius ra. The radius follows t too: 4 and 2
            // give 3 halfway.
            const float t = l2 > 0 ? std::clamp((px * vx + py * vy) / l2, 0.0f, 1.0f) : 0.0f;
            return Len(px - vx * t, py - vy * t) - (ra + (rb - ra) * t);
        },
        std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r);
}

Shape Shape::Polygon(std::vector<Vector2> pts) {
    // With no points the box stays inside out, so Fill's loops never start.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Make(
        [pts = std::move(pts)](float x, float y) {
            const size_t n = pts.size();
            float d = 1e9f;
            bool inside = false;
            // j starts at the last point, so the outline closes itself and the first point need
            // not be repeated.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vector2 a = pts[j], b = pts[i];
                const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
                const float l2 = ex * ex + ey * ey;
                const float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.0f, 1.0f) : 0.0f;
                d = std::min(d, Len(wx - ex * t, wy - ey * t));
                // Even-odd test: each edge crossed by a ray towards +x flips the state, so doubly
                // enclosed areas count as outside. The strict comparison on one side only counts a
                // shared corner once, and it skips level edges, which would divide by zero.
                if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
            }
            return inside ? -d : d;
        },
        x0, y0, x1, y1);
}

Shape Shape::Star(float cx, float cy, int points, float rOuter, float rInner, float degrees) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate clockwise, starting straight up at 0 degrees. Five
        // points give ten corners 36 degrees apart.
        const float a = (degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg;
        const float r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return Polygon(std::move(pts));
}

Shape Shape::Ring(float cx, float cy, float r, float halfWidth) {
    const float e = r + halfWidth;
    return Make([=](float x, float y) { return std::fabs(Len(x - cx, y - cy) - r) - halfWidth; }, cx - e, cy - e,
                cx + e, cy + e);
}

Shape Shape::Arc(float cx, float cy, float r, float halfWidth, float a0, float a1) {
    const float e = r + halfWidth;
    const float p0x = cx + std::sin(a0 * kDeg) * r, p0y = cy - std::cos(a0 * kDeg) * r;
    const float p1x = cx + std::sin(a1 * kDeg) * r, p1y = cy - std::cos(a1 * kDeg) * r;
    return Make(
        [=](float x, float y) {
            float a = std::atan2(x - cx, -(y - cy)) / kDeg;  // 0 up, clockwise
            // atan2 gives -180 to 180, so angles before the start are moved on one turn. For an
            // arc from 90 to 270, a point directly left comes out as -90 and becomes 270, which is
            // inside.
            if (a < a0) a += 360.0f;
            if (a >= a0 && a <= a1) return std::fabs(Len(x - cx, y - cy) - r) - halfWidth;
            // Outside the sweep the distance is to the nearer end point, which gives the arc round
            // caps.
            return std::min(Len(x - p0x, y - p0y), Len(x - p1x, y - p1y)) - halfWidth;
        },
        cx - e, cy - e, cx + e, cy + e);
}

Shape Shape::Union(const Shape& a, const Shape& b) {
    return Make([a, b](float x, float y) { return std::min(a(x, y), b(x, y)); }, std::min(a.x0, b.x0),
                std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1));
}

// Merges two shapes with a fillet whose size follows k, which must be above zero since it divides.
// Where both distances are 2 and k is 8, h is 0.5 and the result is 2 - 8 * 0.25 = 0, so the edge
// bulges there by k / 4. The box grows by k to make room.
Shape Shape::SmoothUnion(const Shape& a, const Shape& b, float k) {
    return Make(
        [a, b, k](float x, float y) {
            const float da = a(x, y), db = b(x, y);
            const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
            return db + (da - db) * h - k * h * (1.0f - h);
        },
        std::min(a.x0, b.x0) - k, std::min(a.y0, b.y0) - k, std::max(a.x1, b.x1) + k, std::max(a.y1, b.y1) + k);
}

// The overlap of the two boxes is enough. For shapes lying far apart it is inside out, and Fill
// draws nothing.
Shape Shape::Intersect(const Shape& a, const Shape& b) {
    return Make([a, b](float x, float y) { return std::max(a(x, y), b(x, y)); }, std::max(a.x0, b.x0),
                std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1));
}

// Negating b swaps its inside and outside. Cutting only removes area, so a's box still holds.
Shape Shape::Subtract(const Shape& a, const Shape& b) {
    return Make([a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, a.x0, a.y0, a.x1, a.y1);
}

// A negative d shrinks the shape.
Shape Shape::Grow(const Shape& a, float d) {
    return Make([a, d](float x, float y) { return a(x, y) - d; }, a.x0 - d, a.y0 - d, a.x1 + d, a.y1 + d);
}

// The sample point moves the opposite way to the shape, while the box moves with it.
Shape Shape::Translate(const Shape& a, float dx, float dy) {
    return Make([a, dx, dy](float x, float y) { return a(x - dx, y - dy); }, a.x0 + dx, a.y0 + dy, a.x1 + dx,
                a.y1 + dy);
}

// The box's sides swap when mirrored: about axis 32, a box from 10 to 20 becomes 64 - 20 = 44 to
// 64 - 10 = 54.
Shape Shape::MirrorX(const Shape& a, float axisX) {
    return Make([a, axisX](float x, float y) { return a(2.0f * axisX - x, y); }, 2.0f * axisX - a.x1, a.y0,
                2.0f * axisX - a.x0, a.y1);
}

// ---------------------------------------------------------------------------------------------- paints

Paint Paints::Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint Paints::Linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    const float vx = x1 - x0, vy = y1 - y0;
    // The floor avoids dividing by zero when both points coincide. The blend is the projection
    // onto the line: from (0, 0) to (0, 64), a pixel at y = 16 gets 0.25.
    const float l2 = std::max(vx * vx + vy * vy, 1e-6f);
    return [=](float x, float y) { return Color::Lerp(c0, c1, ((x - x0) * vx + (y - y0) * vy) / l2); };
}

Paint Paints::Radial(float cx, float cy, float r, Color inner, Color outer) {
    return [=](float x, float y) { return Color::Lerp(inner, outer, Len(x - cx, y - cy) / std::max(r, 1e-3f)); };
}

// ---------------------------------------------------------------------------------------------- raster

Raster::Raster(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<size_t>(w_) * static_cast<size_t>(h_)) {}

void Raster::Clear() { std::fill(px_.begin(), px_.end(), Px{}); }

// Does no bounds check, so callers must clip x and y first. The incoming colour has straight alpha
// and is multiplied here; the stored pixel is already multiplied.
void Raster::Put(int x, int y, Color c, float coverage, Blend blend) {
    Px& d = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    switch (blend) {
    case Blend::Over:
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
        break;
    case Blend::Atop:
        // Scaling by the existing alpha, and leaving that alpha alone, keeps the new paint within
        // what is already drawn.
        d.r = c.r * a * d.a + d.r * (1 - a);
        d.g = c.g * a * d.a + d.g * (1 - a);
        d.b = c.b * a * d.a + d.b * (1 - a);
        break;
    case Blend::Add:
        d.r = std::min(d.r + c.r * a, 1.0f);
        d.g = std::min(d.g + c.g * a, 1.0f);
        d.b = std::min(d.b + c.b * a, 1.0f);
        // Light added to an empty pixel needs some alpha to be visible, so alpha rises to the
        // brightest added channel. The clamps after it keep colour from exceeding alpha, which the
        // buffer's format relies on.
        d.a = std::max(d.a, std::min(1.0f, a * std::max({c.r, c.g, c.b})));
        d.r = std::min(d.r, d.a);
        d.g = std::min(d.g, d.a);
        d.b = std::min(d.b, d.a);
        break;
    case Blend::Erase:
        d.r *= 1 - a;
        d.g *= 1 - a;
        d.b *= 1 - a;
        d.a *= 1 - a;
        break;
    }
}

void Raster::Fill(const Shape& shape, const Paint& paint, Blend blend, float softness) {
    // Softness divides the distance below, so it may not reach zero.
    softness = std::max(softness, 0.01f);
    const float pad = softness;
    // Clipping to the picture here is what lets Put index without checks.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.x0 - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.y0 - pad)));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(shape.x1 + pad)));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(shape.y1 + pad)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float d = shape(fx, fy);
            // Coverage is one half on the edge itself. With softness 1 it is full from 0.5 inside
            // and gone 0.5 outside; a distance of 0.25 gives 0.25.
            const float cov = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
            if (cov <= 0.0f) continue;
            Put(x, y, paint(fx, fy), cov, blend);
        }
}

// The band straddles the shape's edge: a width of 4 covers 2 pixels on either side, so the box
// grows by half the width.
void Raster::Stroke(const Shape& shape, float width, Color color, Blend blend) {
    const float hw = width * 0.5f;
    Shape band;
    band.sdf = [shape, hw](float x, float y) { return std::fabs(shape(x, y)) - hw; };
    band.x0 = shape.x0 - hw;
    band.y0 = shape.y0 - hw;
    band.x1 = shape.x1 + hw;
    band.y1 = shape.y1 + hw;
    Fill(band, color, blend);
}

void Raster::Outline(float width, Color color) {
    // Dilate the alpha by `width` with a round brush, then put the outline colour under the picture.
    const int r = static_cast<int>(std::ceil(width));
    // The grown alpha goes to its own buffer, so pixels already widened do not widen their
    // neighbours again.
    std::vector<float> grown(px_.size(), 0.0f);
    std::vector<std::pair<std::pair<int, int>, float>> brush;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Brush weight falls off over one pixel: at width 2, an offset of 1 weighs 1, an
            // offset of 2 weighs 0.5 and an offset of 3 is dropped.
            const float w = std::clamp(width + 0.5f - Len(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
            if (w > 0) brush.push_back({{dx, dy}, w});
        }
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float m = 0.0f;
            for (const auto& [o, w] : brush) {
                const int sx = x + o.first, sy = y + o.second;
                if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
                m = std::max(m, px_[static_cast<size_t>(sy) * w_ + sx].a * w);
                if (m >= 0.999f) break;
            }
            grown[static_cast<size_t>(y) * w_ + x] = m;
        }
    for (size_t i = 0; i < px_.size(); ++i) {
        Px& d = px_[i];
        // The outline fills only the share of the pixel the picture leaves open, so opaque pixels
        // stay unchanged.
        const float oa = grown[i] * color.a;
        // picture over outline
        d.r = d.r + color.r * oa * (1 - d.a);
        d.g = d.g + color.g * oa * (1 - d.a);
        d.b = d.b + color.b * oa * (1 - d.a);
        d.a = d.a + oa * (1 - d.a);
    }
}

void Raster::ShadowUnder(float dx, float dy, float blur, Color color) {
    // Box-blurred, shifted alpha: two passes of a running sum keep it cheap for large radii.
    const int r = std::max(1, static_cast<int>(blur));
    std::vector<float> a(px_.size(), 0.0f), tmp(px_.size(), 0.0f);
    // The offset is rounded to whole pixels. Positive values move the shadow right and down.
    const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const int sx = x - ox, sy = y - oy;
            if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) a[static_cast<size_t>(y) * w_ + x] = px_[static_cast<size_t>(sy) * w_ + sx].a;
        }
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    // Each pass blurs rows from a into tmp, then columns from tmp back into a. Repeating it turns
    // the flat box falloff into a smoother one; a radius below 3 gets a single pass.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    // Beyond the border the edge pixel is repeated, so the sum always has 2r + 1
                    // samples and the division by that count holds.
                    const int sx = std::clamp(x + k, 0, w_ - 1);
                    s += a[static_cast<size_t>(y) * w_ + sx];
                }
                tmp[static_cast<size_t>(y) * w_ + x] = s * inv;
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int sy = std::clamp(y + k, 0, h_ - 1);
                    s += tmp[static_cast<size_t>(sy) * w_ + x];
                }
                a[static_cast<size_t>(y) * w_ + x] = s * inv;
            }
        if (r < 3) break;
    }
    for (size_t i = 0; i < px_.size(); ++i) {
        Px& d = px_[i];
        const float sa = a[i] * color.a;
        d.r = d.r + color.r * sa * (1 - d.a);
        d.g = d.g + color.g * sa * (1 - d.a);
        d.b = d.b + color.b * sa * (1 - d.a);
        d.a = d.a + sa * (1 - d.a);
    }
}

void Raster::Composite(const Raster& src, int dx, int dy) {
    for (int y = 0; y < src.h_; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            const Px& s = src.px_[static_cast<size_t>(y) * src.w_ + x];
            Px& d = px_[static_cast<size_t>(ty) * w_ + tx];
            // Source pixels already carry their alpha, so they are added without multiplying
            // again. Parts falling outside this picture are skipped.
            d.r = s.r + d.r * (1 - s.a);
            d.g = s.g + d.g * (1 - s.a);
            d.b = s.b + d.b * (1 - s.a);
            d.a = s.a + d.a * (1 - s.a);
        }
    }
}

void Raster::Tint(Color c) {
    for (Px& d : px_) {
        // Colours are scaled by the tint's alpha as well, or they would end up larger than the
        // pixel's new alpha.
        d.r *= c.r * c.a;
        d.g *= c.g * c.a;
        d.b *= c.b * c.a;
        d.a *= c.a;
    }
}

Color Raster::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::clear();
    const Px& p = px_[static_cast<size_t>(y) * w_ + x];
    if (p.a <= 0.0f) return Color::clear();
    // Returns straight alpha, unlike the stored form. The check for zero alpha above protects this
    // division.
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

SurfaceHandle Raster::ToSurface() const {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888));
    // On failure the empty handle is returned, so callers must test it.
    if (!s) {
        LogWarn("A picture surface could not be made: {}", SDL_GetError());
        return s;
    }
    SDL_LockSurface(s.get());
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by pitch in bytes, as SDL may pad them beyond four bytes a pixel.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < w_; ++x) {
            const Px& p = px_[static_cast<size_t>(y) * w_ + x];
            uint32_t v = 0;
            if (p.a > 0.0f) {
                const auto q = [&](float c) {
                    return static_cast<uint32_t>(std::lround(std::clamp(c / p.a, 0.0f, 1.0f) * 255.0f));
                };
                const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255.0f));
                // Packs alpha, red, green and blue from the high byte down, as ARGB8888 expects.
                // Half-covered pure red, stored as 0.5 with alpha 0.5, becomes red 255 with alpha
                // 128.
                v = (a << 24) | (q(p.r) << 16) | (q(p.g) << 8) | q(p.b);
            }
            row[x] = v;
        }
    }
    SDL_UnlockSurface(s.get());
    return s;
}
