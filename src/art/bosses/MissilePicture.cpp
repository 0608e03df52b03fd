// The boss picture "Images/Bosses/Missile": the frost battery of the ice cave.
// Drawn in the 100 x 100 design space; the registration makes it the picture of the boss of that name.

#include "art/BossPictures.h"

#include "art/ArtKit.h"
#include "art/ArtPen.h"

namespace {
using namespace ArtShorthand;

void FrostBattery(const ArtPen& p) {
    // A frost missile battery: frosted steel, icicles under every launcher, a cold cyan eye.
    const C steel = H(0xb8cde0), dark = H(0x3d5068), ice = H(0xdff7ff), warn = H(0x7ff3ff);
    p.Light(50, 60, 48, H(0x9fe8ff), 0.3f);
    p.Part(p.B(50, 88, 30, 7, 6), dark, 3.0f);
    for (int i = 0; i < 4; ++i) p.Part(p.C(28.0f + i * 14.6f, 88, 4), H(0x6a7f99), 2.0f, 0.2f);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 16.0f : 84.0f;
        for (int m = 0; m < 2; ++m) {
            const float mx = x - 4.5f + m * 9.0f;
            p.Part(p.K(mx, 26, mx, 42, 3.5f), C(0.96f, 0.98f, 1.0f), 2.0f, 0.2f);
            p.Part(p.Poly({{mx - 3.5f, 27}, {mx, 18}, {mx + 3.5f, 27}}), H(0x3fa8e0), 2.0f, 0.2f);
        }
        p.Part(p.B(x, 54, 10, 18, 4), steel, 3.0f);
        p.Fill(p.B(x, 54, 10, 2), A(dark, 0.7f), Blend::Atop);
        for (int k = 0; k < 3; ++k) {
            const float ix = x - 6.0f + k * 6.0f;
            p.Part(p.Poly({{ix - 2.2f, 71}, {ix, 79.0f + (k % 2) * 4.0f}, {ix + 2.2f, 71}}), ice, 1.5f, 0.15f);
        }
    }
    p.Part(p.B(50, 60, 24, 22, 8), steel, 3.0f, 0.35f);
    const Shape plate = p.B(50, 70, 16, 6, 2);
    p.Part(plate, warn, 2.0f, 0.1f);
    for (int i = 0; i < 4; ++i)
        p.Fill(Shape::Intersect(plate, p.B(38.0f + i * 8.0f, 70, 2.2f, 10, 0, 30)), dark, Blend::Atop);
    // Frost crusted on the top edges.
    p.Fill(p.B(50, 39, 24, 2.4f, 2), A(ice, 0.95f), Blend::Atop, 1.5f);
    p.Part(p.C(50, 54, 6), dark, 2.0f, 0.1f);
    p.Light(50, 54, 9, H(0x5fe0ff), 0.8f);
    p.Fill(p.C(50, 54, 3), H(0xe0ffff));
    p.Part(p.K(50, 22, 56, 8, 1.2f), dark, 1.5f);
    p.Part(p.C(57, 7, 2.5f), H(0x5fe0ff), 1.5f, 0.1f);
    p.Part(p.E(50, 32, 16, 12), Lt(steel, 0.1f), 3.0f, 0.35f);
    p.Fill(p.B(50, 33, 11, 3, 2.5f), ArtKit::Ink(), Blend::Atop);
    p.GlowEye(50, 33, 9, 1.8f, H(0x7ff3ff));
    p.Gloss(43, 26, 6, 3, 0.7f);
}

const bool kRegistered = BossPictures::Register("Missile", &FrostBattery);
}  // namespace
