// The boss picture "Images/Bosses/Stone": the magma boulder of the lava fields.
// Drawn in the 100 x 100 design space; the registration makes it the picture of the boss of that name.

#include "art/BossPictures.h"

#include "art/ArtKit.h"
#include "art/ArtPen.h"

#include <cmath>

namespace {
using namespace ArtShorthand;
constexpr float kDeg = 0.0174533f;

void MagmaBoulder(const ArtPen& p) {
    // A basalt boulder split by glowing magma seams, with fire runes round its rim (they show its spin).
    const C rock = H(0x3b302e), lava = H(0xff7a1f), hot = H(0xffd27a);
    p.Light(50, 52, 52, H(0xff5a1f), 0.45f);
    const Shape boulder = p.Poly({{50, 8}, {74, 14}, {90, 34}, {92, 60}, {80, 84}, {54, 94}, {28, 88}, {10, 66}, {10, 38}, {24, 16}});
    p.Part(boulder, rock, 3.0f, 0.4f);
    p.Fill(p.Poly({{50, 8}, {74, 14}, {64, 30}, {40, 26}}), A(Lt(rock, 0.25f), 0.8f), Blend::Atop);
    p.Fill(p.Poly({{80, 84}, {54, 94}, {60, 78}, {86, 66}}), A(Dk(rock, 0.3f), 0.8f), Blend::Atop);
    for (const auto& seam : {p.Poly({{22, 30}, {34, 40}, {30, 52}, {40, 62}, {38, 64}, {28, 54}, {31, 42}, {20, 32}}),
                             p.Poly({{70, 22}, {62, 36}, {72, 48}, {66, 60}, {64, 58}, {69, 48}, {59, 36}, {68, 21}}),
                             p.Poly({{44, 78}, {54, 70}, {64, 82}, {62, 84}, {54, 74}, {45, 80}})}) {
        p.Fill(Shape::Grow(seam, p.L(2.5f)), A(lava, 0.6f), Blend::Atop, 3);
        p.Fill(seam, hot, Blend::Atop);
    }
    for (int i = 0; i < 6; ++i) {
        const float a = i * 60.0f * kDeg;
        const float x = 50 + std::sin(a) * 33, y = 52 - std::cos(a) * 33;
        p.Light(x, y, 7, lava, 0.6f);
        p.Fill(p.Star(x, y, 3 + i % 2, 4, 1.6f, i * 20.0f), hot, Blend::Atop);
    }
    p.Fill(p.Poly({{30, 40}, {46, 46}, {46, 43}, {31, 37}}), ArtKit::Ink());
    p.Fill(p.Poly({{70, 40}, {54, 46}, {54, 43}, {69, 37}}), ArtKit::Ink());
    p.GlowEye(39, 50, 4.5f, 3.0f, H(0xffe14d));
    p.GlowEye(61, 50, 4.5f, 3.0f, H(0xffe14d));
    p.Fill(p.Poly({{36, 66}, {44, 62}, {50, 68}, {56, 62}, {64, 66}, {60, 70}, {50, 72}, {40, 70}}), lava);
}

const bool kRegistered = BossPictures::Register("Stone", &MagmaBoulder);
}  // namespace
