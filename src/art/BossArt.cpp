#include "art/BossArt.h"

#include "art/ArtKit.h"

#include "art/ArtPen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// [SECTION] index
//   palettes of the dungeons
//   the demon's weapons and the wind-up ring
//   special monsters: brood mother, spitter nest, healer
//   enemy fire
//   arena walls, zone marks, zone pickups

namespace {
using namespace ArtShorthand;
// Degrees to radians, pi / 180, for std::sin and std::cos only; the pen's Arc, Star and Box take
// their angles in degrees.
constexpr float kDeg = 0.0174533f;

// [SECTION] palettes: forest, desert, ice, lava, abyss
const std::array<unsigned, 5> kSkin{0x6f8f3a, 0xe0a458, 0x9fd8f0, 0x4a3a3a, 0x5a3d8a};
// The three tables run in parallel: index d means the same dungeon in each. operator[] checks
// nothing, so d must already be in 0..4, and a further dungeon needs an entry in all three as well
// as wider clamps.
const std::array<unsigned, 5> kDeep{0x3d5a22, 0xa86a2c, 0x4f8fc0, 0x2a1f22, 0x2e1d4d};
const std::array<unsigned, 5> kGlowC{0xc8ff5a, 0xffd447, 0x7ff3ff, 0xff7a1f, 0xff5cf0};

// [SECTION] weapons and the wind-up
// A weapon along the picture's height, tip at the top (the boss's script aims the top).
void Weapon(const ArtPen& p, bool fork) {
    // Shaft and bindings are shared; fork only selects the head. Everything is centred on x = 50,
    // which the callers' pens place in the middle of their narrow pictures, so the axis has to
    // stay there.
    const C shaft = H(0x6b4a2a), metal = H(0xd8e2ea), edge = H(0xff6a3d);
    p.Light(50, 30, 40, H(0xff8a3d), 0.45f);
    p.Part(p.K(50, 34, 50, 96, 6), shaft, 2.5f, 0.2f);
    for (int i = 0; i < 3; ++i) p.Fill(p.B(50, 60.0f + i * 10.0f, 7, 1.2f), A(ArtKit::Ink(), 0.55f), Blend::Atop);
    if (fork) {
        p.Part(p.B(50, 34, 24, 5, 3), metal, 2.5f, 0.3f);
        for (const float x : {30.0f, 50.0f, 70.0f}) p.Part(p.Poly({{x - 5, 34}, {x, 2}, {x + 5, 34}}), metal, 2.5f, 0.3f);
        p.Fill(p.Poly({{48, 30}, {50, 6}, {52, 30}}), A(edge, 0.8f), Blend::Atop);
    } else {
        p.Part(p.Poly({{50, 0}, {68, 30}, {50, 42}, {32, 30}}), metal, 2.5f, 0.35f);
        // This pale left facet and the orange right one below split the flat blade along x = 50,
        // so it looks ridged.
        p.Fill(p.Poly({{50, 4}, {50, 40}, {36, 30}}), A(C(1, 1, 1), 0.5f), Blend::Atop);
        p.Part(p.B(50, 44, 16, 3.5f, 2), H(0xffc83d), 2.0f, 0.2f);
        p.Fill(p.Poly({{50, 6}, {64, 30}, {50, 26}}), A(edge, 0.55f), Blend::Atop);
    }
}

// [SECTION] special monsters
void BroodMother(const ArtPen& p, int d) {
    const C skin = H(kSkin[static_cast<size_t>(d)]), deep = H(kDeep[static_cast<size_t>(d)]), glow = H(kGlowC[static_cast<size_t>(d)]);
    p.Light(50, 58, 50, glow, 0.35f);
    // Egg sacs hanging behind, six thin legs, a swollen body with a crown of spines.
    for (int i = 0; i < 3; ++i) {
        const float x = 30.0f + i * 20.0f;
        p.Part(p.E(x, 80, 9, 11), Lt(skin, 0.25f), 2.0f, 0.25f);
        p.Light(x, 80, 7, glow, 0.45f);
    }
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k) {
            const float y = 52.0f + k * 9.0f;
            // Hips are 9 units apart but feet only 5: hips at y = 52, 61 and 70 lead to feet at
            // 66, 71 and 76. Legs start at the centre line because the body, painted later, hides
            // their inner ends.
            const Shape leg = p.K(50, y, 14, y + 14.0f - k * 4.0f, 2.2f, 1.2f);
            p.Part(side == 0 ? leg : p.Mirror(leg), deep, 2.0f, 0.2f);
        }
    p.Part(p.E(50, 58, 26, 22), skin, 3.0f, 0.35f);
    for (int i = 0; i < 3; ++i) p.Fill(p.Arc(50, 58, 10.0f + i * 6.0f, 1.3f, 200, 340), A(deep, 0.7f), Blend::Atop);
    p.Part(p.Sym(p.Poly({{36, 36}, {30, 18}, {42, 32}})), Lt(skin, 0.4f), 2.0f, 0.2f);
    p.Part(p.Poly({{46, 32}, {50, 12}, {54, 32}}), Lt(skin, 0.4f), 2.0f, 0.2f);
    p.Part(p.C(50, 38, 13), deep, 3.0f, 0.3f);
    p.GlowEye(44, 38, 3.0f, 2.0f, glow);
    p.GlowEye(56, 38, 3.0f, 2.0f, glow);
    p.GlowEye(50, 32, 2.0f, 1.4f, glow);
    p.Fill(p.E(50, 46, 6, 2.5f), ArtKit::Ink());
    p.Gloss(40, 48, 8, 4, 0.45f);
}

void SpitterNest(const ArtPen& p, int d) {
    const C skin = H(kSkin[static_cast<size_t>(d)]), deep = H(kDeep[static_cast<size_t>(d)]), glow = H(kGlowC[static_cast<size_t>(d)]);
    // A squat pod on roots with a gaping maw at the top, spittle dripping.
    for (int i = 0; i < 4; ++i) p.Part(p.K(50, 78, 18.0f + i * 21.0f, 94, 3.5f, 2.0f), deep, 2.0f, 0.2f);
    // The two ellipses blend into one pod with a rounded neck instead of a crease. The blend
    // radius goes through p.L() because both shapes are already in pixels.
    const Shape pod = Shape::SmoothUnion(p.E(50, 62, 30, 26), p.E(50, 40, 20, 14), p.L(8));
    p.Part(pod, skin, 3.0f, 0.35f);
    for (int i = 0; i < 5; ++i) p.Fill(p.C(32.0f + i * 9.0f, 70.0f - (i % 2) * 6.0f, 3.0f), A(Lt(skin, 0.35f), 0.9f), Blend::Atop);
    p.Part(p.E(50, 34, 15, 8), ArtKit::Ink(), 2.0f, 0.0f);
    // The light follows the dark ellipse, so the throat glows from within; drawn earlier, it would
    // be painted over.
    p.Light(50, 34, 10, glow, 0.9f);
    p.Fill(p.E(50, 36, 9, 4), glow, Blend::Atop, 2);
    for (int i = 0; i < 5; ++i) {
        const float x = 38.0f + i * 6.0f;
        // Teeth hang from y = 27 to 32 along the upper lip, at x = 38, 44, 50, 56 and 62, after
        // the glow so they stay pale.
        p.Fill(p.Poly({{x - 2, 27}, {x, 32}, {x + 2, 27}}), H(0xf6efd8));
    }
    p.Fill(p.K(60, 40, 62, 52, 1.5f, 2.5f), A(glow, 0.8f), Blend::Atop);
    p.GlowEye(38, 52, 3.0f, 2.2f, glow);
    p.GlowEye(62, 52, 3.0f, 2.2f, glow);
    p.Gloss(36, 46, 8, 4, 0.45f);
}

void HealerShaman(const ArtPen& p, int d) {
    // Robe and skin follow the dungeon, but the green is fixed, so a healer's light has the same
    // colour in all five.
    const C robe = H(kDeep[static_cast<size_t>(d)]), skin = H(kSkin[static_cast<size_t>(d)]), heal = H(0x6aff8a);
    p.Light(50, 50, 50, heal, 0.3f);
    p.Part(p.Poly({{50, 30}, {76, 92}, {24, 92}}), robe, 3.0f, 0.35f);
    p.Fill(p.B(50, 90, 24, 2.2f), A(heal, 0.8f), Blend::Atop);
    // The staff with a green cross of light: it mends the monsters round it.
    p.Part(p.K(78, 16, 78, 92, 2.4f), H(0x6b4a2a), 2.5f, 0.2f);
    p.Light(78, 16, 16, heal, 0.9f);
    p.Part(p.B(78, 16, 7, 2.5f, 1), heal, 2.0f, 0.2f);
    p.Part(p.B(78, 16, 2.5f, 7, 1), heal, 2.0f, 0.2f);
    p.Part(p.K(60, 52, 76, 56, 4), robe, 2.5f, 0.2f);
    p.Part(p.C(50, 38, 14), skin, 3.0f, 0.3f);
    // The hood goes over the head, but its lower edge rises to y = 30 between x = 42 and 58,
    // leaving the face open for the eyes at y = 40.
    p.Part(p.Poly({{34, 40}, {40, 18}, {50, 12}, {60, 18}, {66, 40}, {58, 30}, {42, 30}}), Lt(robe, 0.1f), 3.0f, 0.3f);
    p.GlowEye(45, 40, 2.8f, 2.0f, heal);
    p.GlowEye(55, 40, 2.8f, 2.0f, heal);
    p.Fill(p.Arc(50, 46, 4, 1.1f, 110, 250), ArtKit::Ink());
}

// [SECTION] enemy fire
void GlowOrb(const ArtPen& p, C core, C rim, float r = 26) {
    p.Light(50, 50, 50, rim, 0.75f);
    p.Part(p.C(50, 50, r), rim, 2.0f, 0.25f);
    // The core's radius is 0.55 of r, 14.3 for the default 26 and 15.4 for 28; the softness of 6
    // melts it into the rim.
    p.Fill(p.C(50, 50, r * 0.55f), core, Blend::Atop, 6);
    p.Gloss(40, 40, 7, 4, 0.8f);
}

// [SECTION] arena walls
void WallBlock(const ArtPen& p, int d) {
    // Each case first fills the whole design square, since a box centred on 50 with half sizes of
    // 50 covers 0 to 100. Without that ground, gaps between the details would be left unpainted.
    switch (d) {
    case 0: {  // a hedge of thorny wood
        p.Fill(p.B(50, 50, 50, 50), H(0x3d5a22));
        for (int i = 0; i < 5; ++i) p.Fill(p.C(10.0f + i * 20.0f, 30, 16), A(H(0x5f9a3a), 0.9f), Blend::Atop, 3);
        for (int i = 0; i < 5; ++i) p.Fill(p.C(20.0f + i * 20.0f, 70, 16), A(H(0x4f8a30), 0.9f), Blend::Atop, 3);
        for (int i = 0; i < 6; ++i) p.Fill(p.Poly({{8.0f + i * 17, 52}, {14.0f + i * 17, 40}, {18.0f + i * 17, 54}}), H(0xe8dcb8), Blend::Atop);
        break;
    }
    case 1: {  // sandstone bricks
        p.Fill(p.B(50, 50, 50, 50), H(0xd9a066));
        for (int row = 0; row < 2; ++row)
            for (int i = -1; i < 3; ++i) {
                // The second row is shifted by half a brick: its centres are 0, 50, 100 and 150.
                // The bricks at 0 and 100 are cut by the picture's edges, and their halves
                // complete each other when two tiles stand side by side.
                const float x = i * 50.0f + (row ? 25.0f : 0.0f) + 25.0f, y = 25.0f + row * 50.0f;
                p.Part(p.B(x, y, 23, 22, 3), H(0xe8b478), 1.6f, 0.3f);
            }
        break;
    }
    case 2: {  // blocks of ice
        p.Fill(p.B(50, 50, 50, 50), H(0x9fd8f0));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                // Blocks cover 2 to 48 and 52 to 98, so the inner joint is 4 units and each edge
                // keeps 2; two adjoining tiles add up to the same 4.
                p.Part(p.B(25.0f + i * 50, 25.0f + j * 50, 23, 23, 4), H(0xcdf0ff), 1.6f, 0.25f);
                p.Fill(p.Poly({{8.0f + i * 50, 8.0f + j * 50}, {30.0f + i * 50, 8.0f + j * 50}, {8.0f + i * 50, 30.0f + j * 50}}),
                       A(C(1, 1, 1), 0.45f), Blend::Atop);
            }
        break;
    }
    case 3: {  // basalt with lava seams
        p.Fill(p.B(50, 50, 50, 50), H(0x2a1f22));
        // The points run along the seam's upper side and return 4 or 5 units lower, which closes
        // it into one thin band.
        p.Fill(p.Poly({{0, 40}, {30, 46}, {55, 30}, {100, 44}, {100, 48}, {55, 35}, {30, 51}, {0, 45}}), H(0xff7a1f));
        p.Fill(p.Poly({{0, 80}, {40, 74}, {70, 86}, {100, 78}, {100, 82}, {70, 90}, {40, 79}, {0, 84}}), H(0xffa53d));
        p.Fill(p.E(24, 18, 10, 5), A(H(0x4a3a3a), 0.9f), Blend::Atop, 2);
        p.Fill(p.E(76, 62, 12, 6), A(H(0x4a3a3a), 0.9f), Blend::Atop, 2);
        break;
    }
    default: {  // dark crystal
        p.Fill(p.B(50, 50, 50, 50), H(0x1e1430));
        for (int i = 0; i < 4; ++i) {
            // Crystals stand at x = 12, 37, 62 and 87 with tips alternating between y = 8 and 28;
            // the highlight below starts 12 units under each tip.
            const float x = 12.0f + i * 25.0f;
            p.Part(p.Poly({{x - 9, 96}, {x, 8.0f + (i % 2) * 20.0f}, {x + 9, 96}}), H(0x6a3ab0), 1.5f, 0.3f);
            p.Fill(p.Poly({{x - 3, 90}, {x, 20.0f + (i % 2) * 20.0f}, {x + 2, 90}}), A(H(0xe0a8ff), 0.7f), Blend::Atop);
        }
        break;
    }
    }
}
}  // namespace

// ------------------------------------------------------------------------------------------ public painters

void BossArt::Boss(Raster& r, BossPictures::Painter paint) {
    ArtPen p(r);
    paint(p);
    ArtKit::Finish(r, 4.0f);
}

void BossArt::Fork(Raster& r) {
    // The weapon pictures are 40 x 100: drawn in a 100-wide design and squeezed sideways by the pen.
    ArtPen p(r, r.height() / 100.0f, r.width() * 0.5f - 50.0f * (r.height() / 100.0f), 0);
    Weapon(p, true);
    ArtKit::Finish(r, 2.0f);
}

void BossArt::Spear(Raster& r) {
    ArtPen p(r, r.height() / 100.0f, r.width() * 0.5f - 50.0f * (r.height() / 100.0f), 0);
    Weapon(p, false);
    ArtKit::Finish(r, 2.0f);
}

void BossArt::WindUp(Raster& r) {
    // A warning ring of eight glowing segments closing in: drawn as light (no outline).
    ArtPen p(r);
    for (int i = 0; i < 8; ++i) {
        // Each segment takes 33 of its 45 degrees, leaving gaps of 12: the first runs from 6 to
        // 39, the next from 51 to 84. The bright core is 2 degrees shorter at both ends, so the
        // red surrounds it.
        const float a0 = i * 45.0f + 6.0f, a1 = a0 + 33.0f;
        p.Fill(p.Arc(50, 50, 44, 4.0f, a0, a1), H(0xff5a3d, 0.85f), Blend::Over, 2.0f);
        p.Fill(p.Arc(50, 50, 44, 1.6f, a0 + 2, a1 - 2), H(0xffe0a0), Blend::Over, 1.0f);
    }
    p.Fill(p.Ring(50, 50, 36, 1.2f), H(0xff9a5a, 0.5f), Blend::Over, 2.0f);
}

void BossArt::Brood(Raster& r, int d) {
    // An index outside the tables takes the nearest palette, -1 as 0 and 9 as 4. The temporary pen
    // lives until the painter returns.
    BroodMother(ArtPen(r), std::clamp(d, 0, 4));
    ArtKit::Finish(r, 3.0f);
}

void BossArt::Spitter(Raster& r, int d) {
    SpitterNest(ArtPen(r), std::clamp(d, 0, 4));
    ArtKit::Finish(r, 3.0f);
}

void BossArt::Healer(Raster& r, int d) {
    HealerShaman(ArtPen(r), std::clamp(d, 0, 4));
    ArtKit::Finish(r, 3.0f);
}

void BossArt::Shot(Raster& r, const char* kind, int d) {
    ArtPen p(r);
    // The kind is matched by exact, case-sensitive text and must not be null. Named kinds look the
    // same in all dungeons; d counts only in the last branch, which also catches any unknown kind.
    if (std::strcmp(kind, "Pattern") == 0) {
        // Pattern shots: a magenta diamond with a white heart, the colour of the elites' volleys.
        p.Light(50, 50, 50, H(0xff3fc8), 0.8f);
        p.Part(p.Poly({{50, 6}, {80, 50}, {50, 94}, {20, 50}}), H(0xff4fd0), 2.0f, 0.25f);
        p.Fill(p.Poly({{50, 26}, {64, 50}, {50, 74}, {36, 50}}), H(0xffe6fa), Blend::Atop, 3);
    } else if (std::strcmp(kind, "Brake") == 0) {
        // Braking shots: a pale cyan bolt in a ring, like a wheel that stops and rolls.
        p.Light(50, 50, 50, H(0x5fe0ff), 0.7f);
        p.Fill(p.Ring(50, 50, 36, 6), H(0x9ff3ff), Blend::Over, 2);
        p.Part(p.Poly({{50, 10}, {64, 54}, {50, 46}, {36, 54}}), H(0xe8ffff), 2.0f, 0.2f);
    } else if (std::strcmp(kind, "Fragment") == 0) {
        p.Light(50, 50, 50, H(0xff6ae0), 0.7f);
        p.Part(p.Poly({{50, 8}, {66, 60}, {50, 92}, {34, 60}}), H(0xffa8f0), 2.0f, 0.2f);
    } else if (std::strcmp(kind, "Heavy") == 0) {
        // The heavy shot: big, dark, spiked, a red heart: hard to miss and worth the dodge.
        p.Light(50, 50, 50, H(0xff2a2a), 0.6f);
        // Ten spikes reach from radius 32 to 44; the lighter disc of 28 stays inside the notches,
        // so a dark rim remains between the two.
        p.Part(p.Star(50, 50, 10, 44, 32), H(0x2a2a3a), 2.5f, 0.3f);
        p.Part(p.C(50, 50, 28), H(0x3d3d55), 2.0f, 0.3f);
        p.Fill(p.C(50, 50, 15), H(0xff3b3b), Blend::Atop, 6);
        p.Fill(p.C(50, 50, 7), H(0xffd0c0), Blend::Atop, 3);
    } else if (std::strcmp(kind, "Bomb") == 0) {
        p.Part(p.C(50, 58, 34), H(0x2a2a3a), 2.5f, 0.35f);
        p.Part(p.B(50, 24, 10, 6, 2), H(0x6a6a7a), 2.0f, 0.2f);
        p.Part(p.K(50, 18, 58, 6, 2), H(0xb08a5a), 1.5f, 0.1f);
        p.Light(60, 5, 10, H(0xffc83d), 1.0f);
        // The spark is centred at (60, 5), just past the fuse's end at (58, 6), and painted over
        // its own light.
        p.Fill(p.Star(60, 5, 6, 7, 3), H(0xfff0a0));
        p.Fill(p.C(50, 58, 12), H(0xff5a3d, 0.9f), Blend::Atop, 6);
        p.Gloss(38, 46, 8, 5, 0.6f);
    } else {
        // The bosses' own shots, one colour a dungeon, larger than a monster's.
        switch (std::clamp(d, 0, 4)) {
        case 0:  // a thorn seed
            p.Light(50, 50, 50, H(0xa8ff5a), 0.7f);
            p.Part(p.Poly({{50, 4}, {70, 50}, {50, 96}, {30, 50}}), H(0x8fdc4a), 2.0f, 0.3f);
            p.Fill(p.E(50, 50, 8, 22), H(0xf0ffc0), Blend::Atop, 4);
            break;
        case 1: GlowOrb(p, H(0xfff6c8), H(0xffb02e)); break;  // a sun orb
        case 2:  // an ice spike, deep blue so it reads on the pale ice floor
            p.Light(50, 50, 50, H(0x1f6fff), 0.7f);
            p.Part(p.Poly({{50, 2}, {68, 44}, {50, 98}, {32, 44}}), H(0x2f7fe0), 2.5f, 0.3f);
            p.Fill(p.Poly({{50, 10}, {58, 44}, {50, 86}, {42, 44}}), H(0xbff4ff), Blend::Atop, 2);
            break;
        case 3: GlowOrb(p, H(0xffe080), H(0xff5a1f), 28); break;  // an ember
        default: GlowOrb(p, H(0xffe0ff), H(0xc05cff)); break;     // a violet spark
        }
    }
    // Shared by every kind, so a branch that returned early would leave its shot without an
    // outline.
    ArtKit::Finish(r, 2.0f);
}

void BossArt::Wall(Raster& r, int d) {
    // No Finish here: the block fills its picture to the edges and has to join its neighbours, so
    // it gets no ink line.
    WallBlock(ArtPen(r), std::clamp(d, 0, 4));
}

void BossArt::Mark(Raster& r, const char* kind) {
    // Only "Lair" is tested; any other kind draws the camp. Neither branch calls Finish, so these
    // mostly translucent marks stay flat on the floor without a heavy rim.
    ArtPen p(r);
    if (std::strcmp(kind, "Lair") == 0) {
        // A boss's lair: scorched ground cracked round a purple glow.
        p.Fill(p.C(50, 50, 48), H(0x1e1430, 0.55f), Blend::Over, 6);
        p.Light(50, 50, 30, H(0xb06cff), 0.5f);
        for (int i = 0; i < 7; ++i) {
            const float a = i * 51.4f * kDeg;
            // Seven cracks at 51.4 degrees make almost a full turn (359.8). Each runs from radius
            // 12 to 44 and tapers outwards: the first goes from (50, 38) up to (50, 6).
            p.Fill(p.K(50 + std::sin(a) * 12, 50 - std::cos(a) * 12, 50 + std::sin(a) * 44, 50 - std::cos(a) * 44, 1.6f, 0.6f),
                   H(0xd8a8ff, 0.8f));
        }
        p.Fill(p.Ring(50, 50, 44, 1.5f), H(0xb06cff, 0.6f));
        return;
    }
    // An elite's camp: a trodden ring with four stakes and pennants.
    p.Fill(p.C(50, 50, 46), H(0x3a2a1a, 0.35f), Blend::Over, 8);
    p.Fill(p.Ring(50, 50, 40, 2.0f), H(0xffd27a, 0.55f), Blend::Over, 2);
    for (int i = 0; i < 4; ++i) {
        const float a = (45.0f + i * 90.0f) * kDeg;
        // The stakes stand on the ring of radius 40, on the diagonals: the first foot is at about
        // (78.3, 21.7). Stakes rise straight up and all pennants point right, whatever the angle.
        const float x = 50 + std::sin(a) * 40, y = 50 - std::cos(a) * 40;
        p.Part(p.K(x, y, x, y - 14, 1.8f), H(0x6b4a2a), 1.5f, 0.2f);
        p.Part(p.Poly({{x, y - 14}, {x + 9, y - 11}, {x, y - 8}}), H(0xe74c3c), 1.2f, 0.2f);
    }
}

void BossArt::Pickup(Raster& r, const char* kind) {
    // As in Mark, one kind is tested and the rest share the other picture: anything but "Forge"
    // becomes the chest.
    ArtPen p(r);
    if (std::strcmp(kind, "Forge") == 0) {
        // The forge: an anvil with a hammer, sparks rising.
        p.Light(50, 60, 46, H(0xff8a3d), 0.45f);
        p.Part(p.Poly({{18, 44}, {86, 44}, {74, 58}, {30, 58}}), H(0x5a6270), 2.5f, 0.35f);
        p.Part(p.Poly({{86, 44}, {98, 40}, {86, 52}}), H(0x5a6270), 2.0f, 0.3f);
        p.Part(p.B(52, 70, 12, 12, 2), H(0x454c58), 2.0f, 0.3f);
        p.Part(p.B(52, 86, 24, 5, 2), H(0x3a404a), 2.0f, 0.3f);
        p.Fill(p.B(52, 46, 32, 2), A(H(0xffffff), 0.4f), Blend::Atop);
        p.Part(p.K(40, 36, 22, 12, 2.5f), H(0x8a5a32), 1.8f, 0.2f);
        // The hammer's head sits on the handle's far end at (22, 12), tilted 35 degrees to go with
        // the slanting handle.
        p.Part(p.B(22, 12, 10, 6, 2, -35), H(0x9aa4b2), 2.0f, 0.3f);
        for (int i = 0; i < 4; ++i) p.Light(56.0f + i * 8.0f, 32.0f - i * 7.0f, 4, H(0xffd27a), 0.9f);
    } else {
        // A chest of equipment: gilded, with a gem lock and a golden glow.
        p.Light(50, 50, 56, H(0xffe27a), 0.6f);
        const C wood = H(0x6a3ab0), gold = H(0xffd447);
        // The lid drawn next spans y = 20 to 48 and overlaps this box, which begins at 38, so no
        // gap shows between them.
        p.Part(p.B(50, 62, 42, 24, 6), wood, 2.5f, 0.35f);
        p.Part(p.B(50, 34, 44, 14, 10), Lt(wood, 0.1f), 2.5f, 0.3f);
        for (const float x : {22.0f, 50.0f, 78.0f}) {
            p.Fill(p.B(x, 62, 4.5f, 24), gold, Blend::Atop);
            p.Fill(p.B(x, 34, 4.5f, 14), gold, Blend::Atop);
        }
        // The band at y = 43 to 49 covers the lid's lower edge and crosses the straps, so it must
        // follow them; the gem lock then goes on top.
        p.Fill(p.B(50, 46, 44, 3), gold, Blend::Atop);
        p.Part(p.Star(50, 50, 4, 9, 4), H(0x5fe0ff), 2.0f, 0.2f);
        p.Gloss(34, 26, 14, 4, 0.5f, 0);
    }
    ArtKit::Finish(r, 2.0f);
}
