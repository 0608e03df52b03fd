#pragma once
// A small software painter for the game's own art: shapes given as signed distance functions, filled with
// soft (anti-aliased) edges into a premultiplied RGBA float image, then turned into an SDL_Surface. The
// sprite factory draws every character, icon and floor with it at start-up or on first use.
//
// Coordinates are image pixels: x to the right, y DOWN, pixel centres at (i + 0.5, j + 0.5). A shape's
// distance is in pixels, negative inside. Shapes carry a bounding box so a fill only visits the pixels it
// can touch; keep boxes tight when composing (Union of two far shapes visits the box around both).

#include "core/MathTypes.h"
#include "render/Texture.h"

#include <functional>
#include <vector>

struct Shape {
    std::function<float(float, float)> sdf;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box, pixels

    float operator()(float x, float y) const { return sdf(x, y); }

    static Shape Circle(float cx, float cy, float r);
    // Axis radii rx, ry, turned by `degrees` (clockwise on screen, since y points down).
    static Shape Ellipse(float cx, float cy, float rx, float ry, float degrees = 0.0f);
    // Box centred at (cx, cy) with half sizes hw, hh, corner radius `round`, turned by `degrees`.
    static Shape Box(float cx, float cy, float hw, float hh, float round = 0.0f, float degrees = 0.0f);
    // A stroke from a to b, radius ra at a and rb at b (a cone with round ends when they differ).
    static Shape Capsule(float ax, float ay, float bx, float by, float ra, float rb = -1.0f);
    // Any simple polygon (either winding).
    static Shape Polygon(std::vector<Vector2> points);
    static Shape Triangle(Vector2 a, Vector2 b, Vector2 c) { return Polygon({a, b, c}); }
    // A star with `points` tips, outer and inner radii, the first tip at `degrees` from straight up.
    static Shape Star(float cx, float cy, int points, float rOuter, float rInner, float degrees = 0.0f);
    // A band of half width `halfWidth` around the circle of radius r.
    static Shape Ring(float cx, float cy, float r, float halfWidth);
    // A closed circular sector band: the ring between angles a0 and a1 (degrees, 0 up, clockwise).
    static Shape Arc(float cx, float cy, float r, float halfWidth, float a0, float a1);

    static Shape Union(const Shape& a, const Shape& b);
    // Union with a rounded seam of radius k (blobby joins for bodies and heads).
    static Shape SmoothUnion(const Shape& a, const Shape& b, float k);
    static Shape Intersect(const Shape& a, const Shape& b);
    static Shape Subtract(const Shape& a, const Shape& b);
    // Grown outward by d pixels (negative shrinks).
    static Shape Grow(const Shape& a, float d);
    static Shape Translate(const Shape& a, float dx, float dy);
    // Mirrored about the vertical line x = axisX (for symmetric ears, wings, horns).
    static Shape MirrorX(const Shape& a, float axisX);
    // The shape and its mirror about x = axisX.
    static Shape Symmetric(const Shape& a, float axisX) { return Union(a, MirrorX(a, axisX)); }
};

// Colour of a fill at a pixel (straight, not premultiplied, alpha).
using Paint = std::function<Color(float, float)>;

struct Paints {
    static Paint Solid(Color c);
    // From c0 at (x0, y0) to c1 at (x1, y1), clamped beyond the ends.
    static Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
    static Paint Radial(float cx, float cy, float r, Color inner, Color outer);
    // Top-to-bottom gradient over [y0, y1].
    static Paint Vertical(float y0, Color top, float y1, Color bottom) { return Linear(0, y0, top, 0, y1, bottom); }
};

enum class Blend {
    Over,   // normal painting
    Atop,   // only where something is already painted; keeps the alpha (shading inside a silhouette)
    Add,    // light: adds colour, keeps the alpha of what lies below unless painting on empty
    Erase,  // cuts out: lowers the alpha
};

class Raster {
public:
    Raster(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    // Fills `shape`; `softness` widens the edge in pixels (1 is a crisp anti-aliased edge, larger blurs).
    void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over, float softness = 1.0f);
    void Fill(const Shape& shape, Color color, Blend blend = Blend::Over, float softness = 1.0f) {
        Fill(shape, Paints::Solid(color), blend, softness);
    }
    // A line of `width` pixels along the shape's edge.
    void Stroke(const Shape& shape, float width, Color color, Blend blend = Blend::Over);
    // A dark border of `width` pixels around everything painted so far (the sticker outline of the art).
    void Outline(float width, Color color);
    // A soft copy of the silhouette, offset and blurred, under what is painted (drop shadow or glow).
    void ShadowUnder(float dx, float dy, float blur, Color color);
    // Paints `src` over this picture, its top-left corner at (dx, dy).
    void Composite(const Raster& src, int dx = 0, int dy = 0);
    // Multiplies every pixel's colour by c (alpha too).
    void Tint(Color c);
    void Clear();

    // Straight-alpha colour at a pixel (tests, sampling).
    Color At(int x, int y) const;

    // The picture as a new 32-bit ARGB surface (straight alpha), or null (logged) when SDL refuses.
    SurfaceHandle ToSurface() const;

private:
    struct Px {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    void Put(int x, int y, Color c, float coverage, Blend blend);
    int w_, h_;
    std::vector<Px> px_;
};

// Colour helpers for palettes.
struct Colors {
    static Color Hex(unsigned rgb, float a = 1.0f) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
    // Towards white by t (0..1).
    static Color Lighten(Color c, float t) { return Color::Lerp(c, {1, 1, 1, c.a}, t); }
    // Towards black by t, with a slight cool shift so shadows do not look muddy.
    static Color Darken(Color c, float t) { return Color::Lerp(c, {0.08f, 0.06f, 0.16f, c.a}, t); }
    static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
};
