// The boss picture "Images/Bosses/Demon": the thorn-wood demon of the forest.
// Drawn in the 100 x 100 design space; the registration makes it the picture of the boss of that name.

#include "art/BossPictures.h"

#include "art/ArtKit.h"
#include "art/ArtPen.h"

namespace {
using namespace ArtShorthand;

void ThornDemon(const ArtPen& p) {
    // A forest demon of bark and moss: leaf-membrane wings, thorny antlers, sap-green glowing eyes.
    const C bark = H(0x7a5232), moss = H(0x5f9a3a), leaf = H(0x3f8a3a), thorn = H(0xe8dcb8), glow = H(0xc8ff5a);
    p.Light(50, 56, 50, H(0x9bff5a), 0.35f);
    const Shape wing = p.Poly({{40, 42}, {10, 14}, {2, 36}, {10, 36}, {4, 54}, {16, 50}, {14, 66}, {34, 58}});
    p.Part(p.Sym(wing), leaf, 3.0f, 0.3f);
    for (const auto& vein : {p.K(38, 44, 10, 16, 1.3f), p.K(38, 48, 6, 50, 1.1f), p.K(36, 52, 14, 64, 1.1f)}) {
        p.Fill(vein, A(Dk(leaf, 0.45f), 0.9f), Blend::Atop);
        p.Fill(p.Mirror(vein), A(Dk(leaf, 0.45f), 0.9f), Blend::Atop);
    }
    // Roots for legs and a curling vine tail.
    p.Part(p.Arc(66, 84, 14, 2.5f, 60, 180), Dk(bark, 0.1f), 3.0f);
    p.Part(p.Poly({{78, 76}, {86, 68}, {88, 80}}), moss, 2.5f);
    p.Part(p.K(42, 80, 36, 95, 7), Dk(bark, 0.15f), 3.0f);
    p.Part(p.K(58, 80, 64, 95, 7), Dk(bark, 0.15f), 3.0f);
    p.Part(p.B(50, 64, 20, 19, 10), bark, 3.0f);
    // Bark grain and moss patches.
    for (int i = 0; i < 4; ++i) p.Fill(p.K(40.0f + i * 6.5f, 52, 38.0f + i * 7.0f, 78, 0.8f), A(Dk(bark, 0.5f), 0.7f), Blend::Atop);
    p.Fill(p.E(42, 50, 9, 5), A(moss, 0.9f), Blend::Atop, 2);
    p.Fill(p.E(60, 76, 8, 4), A(moss, 0.9f), Blend::Atop, 2);
    p.Part(p.K(32, 54, 22, 74, 6.5f), bark, 3.0f);
    p.Part(p.K(68, 54, 78, 74, 6.5f), bark, 3.0f);
    for (int i = -1; i <= 1; ++i) {
        p.Part(p.Poly({{21.0f + i * 4, 78}, {19.0f + i * 5, 86}, {24.0f + i * 4, 79}}), thorn, 2.0f, 0.1f);
        p.Part(p.Poly({{79.0f + i * 4, 78}, {81.0f + i * 5, 86}, {76.0f + i * 4, 79}}), thorn, 2.0f, 0.1f);
    }
    // Antlers of thorny wood.
    p.Part(p.Sym(p.Poly({{40, 30}, {30, 20}, {22, 4}, {30, 12}, {34, 6}, {36, 16}, {46, 26}})), Dk(bark, 0.05f), 3.0f, 0.25f);
    p.Part(p.C(50, 38, 17), bark, 3.0f, 0.3f);
    p.Fill(p.E(50, 30, 14, 6), A(moss, 0.95f), Blend::Atop, 2);
    p.Gloss(43, 28, 6, 3, 0.3f);
    p.Fill(p.Poly({{36, 32}, {47, 36}, {47, 33}, {37, 29}}), ArtKit::Ink());
    p.Fill(p.Poly({{64, 32}, {53, 36}, {53, 33}, {63, 29}}), ArtKit::Ink());
    p.GlowEye(43, 38, 3.6f, 2.2f, glow);
    p.GlowEye(57, 38, 3.6f, 2.2f, glow);
    p.Fill(p.E(50, 47, 8, 3.6f), ArtKit::Ink());
    p.Fill(p.Poly({{44, 45}, {46, 50}, {48, 45}}), thorn);
    p.Fill(p.Poly({{52, 45}, {54, 50}, {56, 45}}), thorn);
}

const bool kRegistered = BossPictures::Register("Demon", &ThornDemon);
}  // namespace
