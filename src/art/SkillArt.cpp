/*
 * Paints the skill pictures and the trader's spot from shapes and gradients, on a raster the
 * caller supplies. Paint picks a branch by name and lays shapes down from back to front through
 * one ArtPen, so later calls cover earlier ones. Coordinates are design units, 100 across and with
 * y growing downwards, and Size gives the pixel size whose proportions each drawing is laid out
 * for. The irregular parts take their variation from noise looked up with fixed numbers, and
 * nothing is kept between calls.
 */
#include "SkillArt.h"

#include "ArtPen.h"

#include <cmath>

// [SECTION] index
//   sizes
//   the pictures: bleeding drops, discharge ring, skull, piercing arrow, orbiting blade, trading spot,
//   rage flames

namespace {
using namespace ArtShorthand;
// Each use passes its own first number (3, 5, 7, 9, or 31 and up for the bolts) and a loop index
// as the second, so that, for example, a flame's height and the lean of its tip do not vary
// together.
float N(uint32_t a, uint32_t b) { return ArtKit::Noise(a, b); }

// A drop of blood pointing up, centred at (x, y) in design units, `s` its height.
void Drop(const ArtPen& p, float x, float y, float s) {
    // The circle reaches down to y + 0.5s and the triangle's tip up to y - 0.5s, which makes the
    // whole drop s high. With y = 40 and s = 46 it runs from 17 to 63.
    const Shape drop = Shape::SmoothUnion(p.C(x, y + s * 0.18f, s * 0.32f),
                                          p.Poly({{x, y - s * 0.5f}, {x + s * 0.2f, y}, {x - s * 0.2f, y}}), p.L(s * 0.1f));
    p.Ink(drop, 1.6f);
    p.Fill(drop, p.V(y - s * 0.5f, H(0xff5a6e), y + s * 0.5f, H(0x9e0f2a)));
    p.Gloss(x - s * 0.1f, y + s * 0.08f, s * 0.08f, s * 0.12f, 0.7f, 0);
}

// Draws a jagged line as six short strokes. Each joint is pushed sideways, along the perpendicular
// of the whole line, by jag / 60 of the line's length, so long and short bolts look equally
// ragged.
void Bolt(const ArtPen& p, float x0, float y0, float x1, float y1, uint32_t seed, C core, C glow, float w) {
    constexpr int kSteps = 6;
    float px = x0, py = y0;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // The last joint gets no offset, so the bolt ends exactly at (x1, y1).
        const float jag = i == kSteps ? 0.0f : (N(seed, i) - 0.5f) * 10.0f;
        const float nx = x0 + (x1 - x0) * t - (y1 - y0) * jag / 60.0f;
        const float ny = y0 + (y1 - y0) * t + (x1 - x0) * jag / 60.0f;
        // The wide, faint glow goes down before the thin core of the same stroke, which would
        // otherwise be tinted by it.
        p.Fill(p.K(px, py, nx, ny, w * 2.4f), A(glow, 0.35f), Blend::Add, p.L(w * 1.5f));
        p.Fill(p.K(px, py, nx, ny, w), core);
        px = nx;
        py = ny;
    }
}
}  // namespace

// The names are spelled out here, in Paint and in kNames, so a new picture needs an entry in all
// three.
void SkillArt::Size(std::string_view name, int& w, int& h) {
    // Clearing both first is what gives an unknown name its zero size.
    w = h = 0;
    // 48 x 60 has the same proportions as the 100 x 125 design that Paint uses for this name.
    if (name == "BleedMark") w = 48, h = 60;
    else if (name == "Discharge") w = h = 256;
    else if (name == "Skull") w = h = 64;
    else if (name == "PierceArrow") w = 40, h = 120;
    else if (name == "OrbitBlade") w = h = 64;
    else if (name == "TradingSpot") w = h = 150;
    else if (name == "Rage") w = 96, h = 120;
}

bool SkillArt::Paint(Raster& r, std::string_view name) {
    ArtPen p(r);
    if (name == "BleedMark") {
        // 100 x 125 design: three drops falling from a red splash.
        p.Fill(p.E(50, 112, 34, 9), A(H(0x7a0a1e), 0.55f), Blend::Over, p.L(6));
        Drop(p, 50, 40, 46);
        Drop(p, 24, 78, 30);
        Drop(p, 76, 84, 26);
    } else if (name == "Discharge") {
        const C blue = H(0x6cc8ff), pale = H(0xe9f8ff);
        p.Fill(p.C(50, 50, 50), p.Rad(50, 50, 50, A(blue, 0.0f), A(blue, 0.35f)));
        p.Fill(p.Ring(50, 50, 46, 2.4f), A(pale, 0.95f), Blend::Over, p.L(1.2f));
        p.Fill(p.Ring(50, 50, 40, 1.0f), A(blue, 0.7f), Blend::Over, p.L(1.0f));
        for (int i = 0; i < 12; ++i) {
            // 0.5236 is a twelfth of a full turn in radians, so the bolts go once around, each
            // nudged off its even place. Sine for x and minus cosine for y make angle 0 point up.
            const float a = i * 0.5236f + N(7, i) * 0.3f;
            const float r0 = 14.0f + N(9, i) * 8.0f;
            // Bolts start at a varying distance from the middle and end at radius 47, on the
            // bright ring drawn at 46. The seed 31 + i gives each its own zigzag.
            Bolt(p, 50 + std::sin(a) * r0, 50 - std::cos(a) * r0, 50 + std::sin(a) * 47, 50 - std::cos(a) * 47, 31 + i,
                 H(0xfff7a8), blue, 0.9f);
        }
        p.Light(50, 50, 16, pale, 0.8f);
    } else if (name == "Skull") {
        p.Light(50, 50, 50, H(0xff2a4a), 0.55f);
        const Shape head = Shape::Union(p.C(50, 44, 30), p.B(50, 72, 17, 12, 5));
        p.Part(head, H(0xf2ece0), 3.0f, 0.25f);
        p.Fill(p.E(38, 46, 8, 9), ArtKit::Ink());
        p.Fill(p.E(62, 46, 8, 9), ArtKit::Ink());
        p.GlowEye(38, 47, 3.5f, 3.5f, H(0xff3344));
        p.GlowEye(62, 47, 3.5f, 3.5f, H(0xff3344));
        p.Fill(p.Poly({{50, 56}, {54, 64}, {46, 64}}), ArtKit::Ink());
        // The gaps between the teeth stand at x = 41, 47, 53 and 59, evenly about the middle line
        // at 50.
        for (int i = 0; i < 4; ++i) p.Fill(p.B(41 + i * 6, 78, 1.0f, 5), ArtKit::Ink());
        p.Gloss(40, 26, 10, 6, 0.5f);
    } else if (name == "PierceArrow") {
        // 100 x 300 design, pointing up.
        const C cyan = H(0x5ff0ff), pale = H(0xeaffff);
        p.Fill(p.K(50, 40, 50, 290, 22, 6), p.V(40, A(cyan, 0.5f), 290, A(cyan, 0.0f)), Blend::Add, p.L(10));
        p.Part(p.B(50, 170, 7, 100, 3), H(0x3a8aa0), 2.5f, 0.2f);
        const Shape head = p.Poly({{50, 4}, {80, 70}, {58, 60}, {58, 90}, {42, 90}, {42, 60}, {20, 70}});
        p.Part(head, cyan, 3.0f, 0.25f);
        p.Fill(p.Poly({{50, 18}, {62, 56}, {50, 50}, {38, 56}}), pale);
        // side is -1 and then 1, which mirrors one tail fin about the shaft at x = 50.
        for (int side = -1; side <= 1; side += 2)
            p.Part(p.Poly({{50.0f + side * 6, 230}, {50.0f + side * 30, 270}, {50.0f + side * 30, 296}, {50.0f + side * 6, 262}}),
                   H(0xbff8ff), 2.0f, 0.2f);
    } else if (name == "OrbitBlade") {
        const C gold = H(0xffd24a);
        p.Light(50, 50, 50, gold, 0.6f);
        const Shape blade = Shape::Union(p.Star(50, 50, 4, 44, 14, 45), p.C(50, 50, 16));
        p.Part(blade, H(0xdfe8f2), 3.0f, 0.3f);
        p.Fill(p.Star(50, 50, 4, 30, 10, 45), A(H(0xffffff), 0.5f), Blend::Over, p.L(2));
        p.Part(p.C(50, 50, 9), gold, 2.0f, 0.3f);
        p.Gloss(45, 44, 4, 3, 0.7f);
    } else if (name == "TradingSpot") {
        // A travelling merchant's stall on a glowing rune circle, with a coin sign above it.
        const C gold = H(0xffd24a);
        p.Fill(p.E(50, 84, 44, 12), A(H(0xffe27a), 0.35f), Blend::Over, p.L(6));
        p.Fill(p.Ring(50, 84, 40, 1.2f), A(gold, 0.8f), Blend::Over, p.L(2));
        p.Part(p.B(50, 70, 30, 14, 3), H(0x9a6236), 2.5f, 0.3f);               // counter
        p.Part(p.B(28, 52, 3, 26), H(0x6b4426), 2.0f, 0.2f);                    // poles
        p.Part(p.B(72, 52, 3, 26), H(0x6b4426), 2.0f, 0.2f);
        const Shape awning = p.Poly({{14, 40}, {50, 22}, {86, 40}, {86, 46}, {14, 46}});
        // The outline is inked once for the whole awning, before the stripes, so no ink lines
        // appear between them.
        p.Ink(awning, 2.5f);
        for (int i = 0; i < 6; ++i) {
            const float x0 = 14 + i * 12.0f;
            // Six stripes of width 12 cover x = 14 to 86, the awning's full width. They are plain
            // upright boxes, and the intersection cuts them to the sloping roof.
            p.Fill(Shape::Intersect(awning, p.B(x0 + 6, 34, 6, 16)), i % 2 == 0 ? H(0xe8484f) : H(0xfff3e0));
        }
        p.Part(p.B(40, 60, 6, 5, 1.5f), H(0x5fb8ff), 1.5f, 0.3f);               // wares
        p.Part(p.C(58, 60, 5), H(0x7be07a), 1.5f, 0.3f);
        p.Part(p.B(50, 74, 10, 6, 2), H(0xc0883e), 2.0f, 0.3f);                 // chest
        p.Fill(p.B(50, 73, 10, 1), ArtKit::Ink());
        p.Light(50, 12, 14, gold, 0.8f);
        p.Part(p.C(50, 12, 9), gold, 2.0f, 0.3f);                               // coin sign
        p.Fill(p.B(50, 12, 1.6f, 5), H(0xa8741a));
        p.Gloss(47, 9, 3, 2, 0.7f);
    } else if (name == "Rage") {
        // 100 x 125 design: tongues of red and orange fire licking up around an empty middle, lower at the
        // sides (drawn behind the archer, so the middle is covered anyway).
        p.Fill(p.E(50, 104, 46, 18), p.Rad(50, 104, 46, A(H(0xff6a2a), 0.55f), A(H(0xff3a1a), 0.0f)), Blend::Add);
        for (int i = 0; i < 9; ++i) {
            const float x = 10 + i * 10.0f;
            // 0 for the middle flame and 1 for the outermost ones. Height, width and base all
            // follow it: at x = 50 the width is 7 and the base 116, at x = 10 they are 5 and 108.
            const float side = std::fabs(x - 50) / 40.0f;
            const float h = (70 - side * 30) * (0.75f + 0.35f * N(3, i));
            const float w = 7.0f - side * 2.0f;
            const float y = 116 - side * 8;
            const Shape tongue = Shape::SmoothUnion(
                p.C(x, y - w, w), p.Poly({{x + (N(5, i) - 0.5f) * 8, y - h}, {x + w, y - w}, {x - w, y - w}}), p.L(4));
            p.Fill(tongue, p.V(y - h, A(H(0xffe27a), 0.0f), y, A(H(0xff3a1a), 0.9f)), Blend::Over, p.L(2.5f));
            // The hot core is the same tongue shrunk by 2.5 units, and its gradient starts at 0.7
            // of the height, so the red flame shows around and above it.
            p.Fill(Shape::Grow(tongue, -p.L(2.5f)), p.V(y - h * 0.7f, A(H(0xfff6c8), 0.0f), y, A(H(0xffb02e), 0.8f)),
                   Blend::Over, p.L(2));
        }
    } else {
        return false;
    }
    return true;
}
