/*
 * Maps design coordinates to raster pixels: a point is scaled by s and shifted by ox and oy, a
 * length is only scaled. The builders return shapes and paints already in pixels, and the drawing
 * methods put these on the pen's one raster, directly or through ArtKit. A painter therefore
 * builds a shape, then paints it, and later calls land on top of earlier ones. Ink widths, stroke
 * widths and softness pass through unscaled.
 */
#pragma once
// Drawing in a 100 x 100 design space: the painters lay pictures out in design units and the pen scales
// them to the raster (and may shift them, to put parts together into one picture).

#include "ArtKit.h"

#include <initializer_list>
#include <vector>

struct ArtPen {
    // A reference, so the raster must outlive the pen; it also lets the const methods draw.
    Raster& r;
    float s;          // pixels per design unit
    float ox = 0.0f;  // pixel offset of the design origin
    float oy = 0.0f;

    // The scale comes from the width alone: a raster 256 pixels wide gives s = 2.56, and one that
    // isn't square shows more or less than 100 units of height.
    ArtPen(Raster& raster) : r(raster), s(static_cast<float>(raster.width()) / 100.0f) {}
    ArtPen(Raster& raster, float scale, float offsetX, float offsetY) : r(raster), s(scale), ox(offsetX), oy(offsetY) {}

    // With s = 2 and ox = 10, X(50) is 110 but L(50) is 100: a length sent through X or Y would
    // pick up the offset.
    float X(float v) const { return ox + v * s; }
    float Y(float v) const { return oy + v * s; }
    float L(float v) const { return v * s; }

    Shape C(float x, float y, float rad) const { return Shape::Circle(X(x), Y(y), L(rad)); }
    Shape E(float x, float y, float rx, float ry, float deg = 0) const { return Shape::Ellipse(X(x), Y(y), L(rx), L(ry), deg); }
    Shape B(float x, float y, float hw, float hh, float round = 0, float deg = 0) const {
        return Shape::Box(X(x), Y(y), L(hw), L(hh), L(round), deg);
    }
    // A negative rb means no second radius was given; it goes on as exactly -1, since scaling
    // would change the marker's value.
    Shape K(float ax, float ay, float bx, float by, float ra, float rb = -1) const {
        return Shape::Capsule(X(ax), Y(ay), X(bx), Y(by), L(ra), rb < 0 ? -1.0f : L(rb));
    }
    Shape Poly(std::initializer_list<Vector2> pts) const {
        std::vector<Vector2> v;
        for (const auto& p : pts) v.push_back({X(p.x), Y(p.y)});
        return Shape::Polygon(std::move(v));
    }
    Shape Star(float x, float y, int n, float ro, float ri, float deg = 0) const {
        return Shape::Star(X(x), Y(y), n, L(ro), L(ri), deg);
    }
    Shape Ring(float x, float y, float rad, float hw) const { return Shape::Ring(X(x), Y(y), L(rad), L(hw)); }
    Shape Arc(float x, float y, float rad, float hw, float a0, float a1) const {
        return Shape::Arc(X(x), Y(y), L(rad), L(hw), a0, a1);
    }
    // Mirror about the design centre line x = 50.
    Shape Sym(const Shape& a) const { return Shape::Symmetric(a, X(50)); }
    // The axis is X(50) in pixels, so it moves with the pen's offset.
    Shape Mirror(const Shape& a) const { return Shape::MirrorX(a, X(50)); }

    void Part(const Shape& sh, Color c, float ink = 2.0f, float shade = 0.34f) const { ArtKit::Part(r, sh, c, ink, shade); }
    void Body(const Shape& sh, Color c, float shade = 0.34f) const { ArtKit::Body(r, sh, c, shade); }
    void Fill(const Shape& sh, Color c, Blend b = Blend::Over, float soft = 1.0f) const { r.Fill(sh, c, b, soft); }
    void Fill(const Shape& sh, const Paint& p, Blend b = Blend::Over, float soft = 1.0f) const { r.Fill(sh, p, b, soft); }
    void Ink(const Shape& sh, float grow = 2.0f) const { r.Fill(Shape::Grow(sh, grow), ArtKit::Ink()); }
    void Line(const Shape& sh, float width, Color c) const { r.Stroke(sh, width, c); }
    void Eye(float x, float y, float rad, Color iris, float lx = 0, float ly = 0.1f) const {
        ArtKit::Eye(r, X(x), Y(y), L(rad), iris, lx, ly);
    }
    void GlowEye(float x, float y, float rx, float ry, Color c) const { ArtKit::GlowEye(r, X(x), Y(y), L(rx), L(ry), c); }
    void Gloss(float x, float y, float rx, float ry, float a = 0.55f, float deg = -25.0f) const {
        ArtKit::Gloss(r, X(x), Y(y), L(rx), L(ry), a, deg);
    }
    // A soft coloured light (additive), for glows and magic.
    void Light(float x, float y, float rad, Color c, float strength = 1.0f) const {
        // The colour fades to zero alpha at the disc's rim, so the light ends without a visible
        // edge.
        r.Fill(C(x, y, rad), Paints::Radial(X(x), Y(y), L(rad), Colors::WithAlpha(c, strength), Colors::WithAlpha(c, 0.0f)),
               Blend::Add);
    }
    Paint V(float y0, Color top, float y1, Color bottom) const { return Paints::Vertical(Y(y0), top, Y(y1), bottom); }
    Paint Rad(float x, float y, float rad, Color in, Color out) const { return Paints::Radial(X(x), Y(y), L(rad), in, out); }
    Paint Lin(float x0, float y0, Color c0, float x1, float y1, Color c1) const {
        return Paints::Linear(X(x0), Y(y0), c0, X(x1), Y(y1), c1);
    }
};
