// The boss picture "Images/Bosses/Magician": the sand conjurer of the desert.
// Drawn in the 100 x 100 design space; the registration makes it the picture of the boss of that name.

#include "art/BossPictures.h"

#include "art/ArtKit.h"
#include "art/ArtPen.h"

namespace {
using namespace ArtShorthand;

void SandConjurer(const ArtPen& p) {
    // A desert conjurer: a terracotta robe with gold trim, a sun-stone staff, a swirl of sand at its hem.
    const C robe = H(0xc0632c), trim = H(0xffd24a), sun = H(0xffb02e), sand = H(0xf0c27a);
    p.Light(50, 56, 48, H(0xffb84a), 0.35f);
    for (int i = 0; i < 3; ++i)
        p.Fill(p.Arc(50, 96, 26.0f + i * 8.0f, 1.6f, 200.0f + i * 12.0f, 340.0f - i * 10.0f), A(sand, 0.75f - i * 0.2f), Blend::Over, 1.5f);
    p.Part(p.Poly({{50, 32}, {80, 94}, {20, 94}}), robe, 3.0f, 0.35f);
    p.Fill(p.Poly({{50, 38}, {56, 94}, {44, 94}}), A(Lt(robe, 0.2f), 0.8f), Blend::Atop);
    p.Fill(p.B(50, 92, 31, 2.2f), trim, Blend::Atop);
    p.Fill(p.B(50, 70, 22, 1.6f), A(trim, 0.8f), Blend::Atop);
    p.Part(p.K(82, 10, 82, 94, 2.6f), H(0x6b4a2a), 2.5f, 0.2f);
    p.Light(82, 12, 16, sun, 0.85f);
    p.Part(p.Star(82, 12, 8, 9, 5), sun, 2.5f, 0.2f);
    p.Part(p.C(82, 12, 4.5f), H(0xfff1b0), 1.5f, 0.1f);
    p.Part(p.K(58, 52, 78, 56, 5), robe, 2.5f, 0.2f);
    p.Part(p.C(81, 56, 4.5f), H(0xb07a50), 2.0f, 0.1f);
    p.Part(p.K(42, 52, 30, 66, 5), robe, 2.5f, 0.2f);
    p.Light(26, 70, 12, trim, 0.7f);
    p.Part(p.Star(26, 70, 4, 6, 2.5f), H(0xfff0a0), 1.5f, 0.1f);
    p.Part(p.E(50, 40, 13, 11), H(0x2a160c), 2.5f, 0.0f);
    p.GlowEye(45, 39, 2.8f, 1.8f, H(0x6ff5ff));
    p.GlowEye(55, 39, 2.8f, 1.8f, H(0x6ff5ff));
    // A veil instead of a beard, and a wrapped hood.
    p.Part(p.Poly({{38, 44}, {62, 44}, {58, 56}, {42, 56}}), H(0xf6e2b8), 2.5f, 0.25f);
    p.Part(p.E(50, 31, 24, 6.5f), Lt(robe, 0.1f), 3.0f, 0.3f);
    p.Part(p.Poly({{32, 31}, {42, 10}, {58, 8}, {68, 31}}), robe, 3.0f, 0.3f);
    for (int i = 0; i < 3; ++i) p.Fill(p.Arc(50, 34, 14.0f + i * 5.0f, 1.2f, 200, 340), A(trim, 0.7f), Blend::Atop);
    p.Part(p.C(50, 14, 3.5f), H(0x5fe0ff), 1.5f, 0.1f);
}

const bool kRegistered = BossPictures::Register("Magician", &SandConjurer);
}  // namespace
