#pragma once
// Shared strokes of the game's drawn art (characters, icons, scenery): the ink colour, cel-shaded fills,
// glossy highlights, eyes and the final outline. One place, so every picture has the same hand.

#include "platform/core/Random.h"
#include "platform/render/Raster.h"

#include <cmath>
#include <cstdint>

// Short names for the colour arithmetic every drawing repeats; a drawing file takes them with
// `using namespace ArtShorthand;` inside its own unnamed namespace.
namespace ArtShorthand {
using C = Color;
inline C H(unsigned v, float a = 1.0f) { return Colors::Hex(v, a); }
inline C Lt(C c, float t) { return Colors::Lighten(c, t); }
inline C Dk(C c, float t) { return Colors::Darken(c, t); }
inline C A(C c, float a) { return Colors::WithAlpha(c, a); }
}  // namespace ArtShorthand

struct ArtKit {
    // Outline ink: a deep plum rather than black, softer on the dusk-blue floors.
    static Color Ink() { return Colors::Hex(0x24182f); }

    // A part filled with a top-lit gradient, a shade crescent towards the lower right and a soft sheen,
    // inked with its own thin line so overlapping parts stay readable.
    static void Part(Raster& r, const Shape& s, Color base, float ink = 2.0f, float shade = 0.34f) {
        if (ink > 0) r.Fill(Shape::Grow(s, ink), Ink());
        Body(r, s, base, shade);
    }
    // The same without the ink line (parts painted on top of an inked part).
    static void Body(Raster& r, const Shape& s, Color base, float shade = 0.34f) {
        const float w = s.x1 - s.x0, h = s.y1 - s.y0, m = std::fmin(w, h);
        r.Fill(s, Paints::Vertical(s.y0, Colors::Lighten(base, 0.16f), s.y1, Colors::Darken(base, 0.10f)));
        if (shade > 0) {
            const Shape crescent = Shape::Subtract(s, Shape::Translate(s, -m * 0.10f, -m * 0.16f));
            r.Fill(crescent, Colors::WithAlpha(Colors::Darken(base, shade), 0.85f), Blend::Over, 1.4f);
        }
    }
    // A soft white sheen (upper left of round things).
    static void Gloss(Raster& r, float cx, float cy, float rx, float ry, float alpha = 0.55f, float deg = -25.0f) {
        r.Fill(Shape::Ellipse(cx, cy, rx, ry, deg), Color(1, 1, 1, alpha), Blend::Atop, std::fmax(1.0f, ry * 0.5f));
    }
    // A round cartoon eye looking a little towards (lx, ly) (-1..1).
    static void Eye(Raster& r, float cx, float cy, float rad, Color iris, float lx = 0.0f, float ly = 0.1f) {
        r.Fill(Shape::Circle(cx, cy, rad + 1.4f), Ink());
        r.Fill(Shape::Circle(cx, cy, rad), Color::white());
        const float pr = rad * 0.62f;
        const float px = cx + lx * rad * 0.3f, py = cy + ly * rad * 0.3f;
        r.Fill(Shape::Circle(px, py, pr), iris);
        r.Fill(Shape::Circle(px, py, pr * 0.55f), Ink());
        r.Fill(Shape::Circle(px - pr * 0.35f, py - pr * 0.4f, pr * 0.32f), Color::white());
    }
    // A glowing slit or dot eye (skeletons, golems, bosses).
    static void GlowEye(Raster& r, float cx, float cy, float rx, float ry, Color c) {
        r.Fill(Shape::Ellipse(cx, cy, rx * 2.2f, ry * 2.2f), Colors::WithAlpha(c, 0.35f), Blend::Over, rx * 1.2f);
        r.Fill(Shape::Ellipse(cx, cy, rx, ry), c);
        r.Fill(Shape::Ellipse(cx, cy, rx * 0.45f, ry * 0.45f), Colors::Lighten(c, 0.7f));
    }
    // The silhouette line around everything, and a faint glow of ink just outside it for crisp edges on any floor.
    static void Finish(Raster& r, float width = 3.0f) { r.Outline(width, Ink()); }

    // Hash of two numbers into [0, 1): repeatable "random" detail for art (no game random numbers).
    static float Noise(uint32_t a, uint32_t b) { return Random::Hash01(a, b); }
};
