/*
 * Builds the player, monsters, projectiles and pickups out of flat vector shapes laid over one
 * another in a raster. A public painter wraps the raster in an ArtPen, hands it to a helper or
 * draws with it directly, then runs ArtKit::Finish over the whole picture; the fire ball alone
 * returns before that step. Depth comes purely from the order of calls, since later shapes cover
 * earlier ones, so moving a line changes what is in front. The helpers keep no state and share
 * only constant colour tables, which they index without a check, so the dungeon number must be
 * clamped before it reaches them.
 */
#include "CharacterArt.h"

#include "ArtPen.h"
#include "IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>

// [SECTION] index
//   palettes of the dungeons
//   the archer: body, head, bow, assembled
//   monsters: slime, bat, skeleton, golem, imp
//   projectiles and pickups

namespace {
using namespace ArtShorthand;

// [SECTION] palettes: per dungeon (forest, desert, ice, lava, abyss)
const std::array<unsigned, 5> kSlime{0x7ed957, 0xf4b860, 0x7fdcff, 0xff6b3d, 0xb57bff};
// As in the slime's table, the position in each of these tables is the dungeon number, so the five
// entries must keep the order given in the section heading. The index has to be 0 to 4; Monster
// clamps it before any painter looks up a colour.
const std::array<unsigned, 5> kBatBody{0x7b5e44, 0xc98f52, 0x8fb8e8, 0x3a2b30, 0x5a3d8a};
const std::array<unsigned, 5> kBatWing{0xa9805c, 0xe7b57a, 0xc8e2ff, 0xd9452f, 0x9b6be0};
const std::array<unsigned, 5> kBone{0xece3c8, 0xf3e2b3, 0xd8f0ff, 0x5a4a48, 0xbff5e6};
// Shared by several monsters, so one edit here recolours more than one of them. The skeleton and
// golem use it in every dungeon, the bat in all but lava, where it has its own eye colour, and the
// imp only for its single eye in the abyss.
const std::array<unsigned, 5> kGlow{0x8cff5a, 0xffcf3f, 0x5fe0ff, 0xff6a1f, 0xe05cff};
const std::array<unsigned, 5> kGolem{0x8a8f7a, 0xd9a066, 0xa7e3ff, 0x3b3440, 0x4c3a70};
const std::array<unsigned, 5> kImp{0x6fbf4a, 0xf08a3c, 0x5aa9e6, 0xe8453c, 0x8e5bd6};

// [SECTION] the archer
void ArcherBody(const ArtPen& p) {
    const C tunic = H(0x3fa34d), cape = H(0xc0392b), skin = H(0xffd9b3), trousers = H(0x5b4636), boots = H(0x7a4a2a);
    // Quiver behind the right shoulder, arrows showing.
    p.Part(p.K(64, 26, 72, 52, 6), H(0x8d5a32));
    // The arrows stand at x 62, 66.5 and 71 with tips at y 12, 11 and 10, so each rises a little
    // above the one before. The middle one is pale and the outer two red, which keeps them apart
    // at small sizes.
    for (int i = 0; i < 3; ++i) {
        const float x = 62 + i * 4.5f;
        p.Part(p.Poly({{x - 3, 22.0f - i}, {x, 12.0f - i}, {x + 3, 22.0f - i}}), i == 1 ? H(0xf2f2f2) : H(0xe74c3c), 1.5f, 0.2f);
    }
    // The cape follows the quiver and precedes the legs and tunic, so it hides the lower part of
    // the quiver yet hangs behind the body. Its hem runs from x 24 to 76, wide enough to show on
    // both sides.
    p.Part(p.Poly({{36, 40}, {64, 40}, {76, 88}, {50, 82}, {24, 88}}), cape);
    p.Part(p.K(42, 74, 42, 88, 6), trousers);
    p.Part(p.K(58, 74, 58, 88, 6), trousers);
    p.Part(p.E(41, 91, 8, 5), boots);
    p.Part(p.E(59, 91, 8, 5), boots);
    p.Part(p.B(50, 60, 17, 17, 8), tunic);
    p.Fill(p.Poly({{40, 43}, {60, 43}, {50, 56}}), Lt(tunic, 0.35f), Blend::Atop);
    p.Part(p.B(50, 70, 18, 3.6f, 2), H(0x8d5a32), 1.5f);
    p.Part(p.B(50, 70, 3.6f, 3.2f, 1), H(0xffd24a), 1.2f, 0.2f);
    p.Part(p.K(35, 50, 29, 65, 5.5f), tunic);
    p.Part(p.C(28, 67, 5), skin, 1.5f);
    p.Part(p.K(65, 50, 73, 62, 5.5f), tunic);
    p.Part(p.C(75, 63, 5), skin, 1.5f);
}

void ArcherHead(const ArtPen& p) {
    const C skin = H(0xffd9b3), hair = H(0x6b3e26);
    // Hair is painted in two layers. This one is the back of the head, which the ears and face
    // then cover; the fringe goes on after the face so that it falls over the forehead.
    p.Part(p.E(50, 48, 34, 33), hair);
    p.Part(p.C(19, 60, 6), skin, 1.5f);
    p.Part(p.C(81, 60, 6), skin, 1.5f);
    p.Part(p.E(50, 58, 29, 26), skin, 2.0f, 0.18f);
    // The lower edge zigzags into locks that end at y 44 to 46, with the sides reaching 52. The
    // eyes are centred on y 61, so lengthening the locks much further would run them into the
    // eyes, which are painted on top.
    p.Part(p.Poly({{18, 52}, {19, 32}, {33, 18}, {52, 13}, {70, 17}, {83, 32}, {83, 52}, {75, 40}, {67, 46}, {59, 35},
                   {49, 44}, {41, 33}, {31, 46}}),
           hair);
    p.Gloss(36, 24, 10, 4, 0.35f);
    p.Eye(39, 61, 6.5f, H(0x3b6fd8), 0.2f, 0.1f);
    p.Eye(61, 61, 6.5f, H(0x3b6fd8), 0.2f, 0.1f);
    p.Fill(p.E(30, 71, 5.5f, 3), H(0xff7f8f, 0.55f), Blend::Atop, 2.0f);
    p.Fill(p.E(70, 71, 5.5f, 3), H(0xff7f8f, 0.55f), Blend::Atop, 2.0f);
    p.Fill(p.Arc(50, 70, 4.5f, 1.1f, 115, 245), ArtKit::Ink());
}

// A bow bent to the right, string on the left, in a 100 x 100 box.
void BowArt(const ArtPen& p, int tier, int variant) {
    static const std::array<unsigned, 5> limbs{0xa0692f, 0x6e4a2e, 0x4a7bd0, 0x8e44ad, 0xf4c542};
    static const std::array<unsigned, 5> tips{0x8a8a8a, 0xc9d1d9, 0xe8f1ff, 0xf1c40f, 0xff4d4d};
    static const std::array<unsigned, 4> gems{0x5fe0ff, 0xff5a7a, 0x7dff6a, 0xffd447};
    // Tiers outside the tables are pulled to the nearest end, so 9 draws as 4 and -1 as 0. The
    // variant is not clamped but wraps by remainder: variant 7 takes thickness step 1 and, from
    // tier 2 up, gem 3.
    tier = std::clamp(tier, 0, 4);
    const C limb = H(limbs[tier]);
    // The three steps give 4.2, 4.8 and 5.4. Below tier 2 this is the only thing the variant
    // changes, so variants 0 and 3 look the same there; with the four gem colours the pattern
    // repeats after twelve variants.
    const float thick = 4.2f + (variant % 3) * 0.6f;
    // Light goes under the bow, so it has to be drawn before the string and limbs. Tier features
    // add up: bands from tier 1, a gem from tier 2 and this halo from tier 3.
    if (tier >= 3) p.Light(60, 50, 46, H(tier == 4 ? 0xffd447 : 0xc77dff), 0.35f);
    p.Fill(p.K(38, 12, 38, 88, 1.2f), H(0xf4f0e6));
    // Arc angles count clockwise from straight up. At 32 degrees the point is 14 + 46 sin 32,
    // about 38, and 50 - 46 cos 32, about 11, which meets the top of the string; 148 degrees meets
    // its lower end. At 90 degrees x is 60, where the grip sits. Changing the centre, radius or
    // angles means moving the string, tips and grip too.
    p.Part(p.Arc(14, 50, 46, thick, 32, 148), limb);
    // Tips: small recurves of metal.
    p.Part(p.K(37, 11, 31, 5, 3), H(tips[tier]), 1.5f);
    p.Part(p.K(37, 89, 31, 95, 3), H(tips[tier]), 1.5f);
    p.Part(p.B(60, 50, 5.5f, 10, 3), tier == 0 ? H(0x6b3e26) : H(0x3a2a3a), 1.8f, 0.2f);
    for (int i = -1; i <= 1; ++i) p.Fill(p.B(60, 50 + i * 5.0f, 5.5f, 0.8f), A(ArtKit::Ink(), 0.5f));
    if (tier >= 2) {
        const C g = H(gems[variant % 4]);
        p.Part(p.Star(60, 50, 4, 6.5f, 3.2f), g, 1.5f, 0.2f);
        p.Light(60, 50, 10, g, 0.5f);
    }
    if (tier >= 1) {
        // Bands where limb meets grip.
        p.Part(p.B(58, 34, 5, 2, 1, -20), H(tips[tier]), 1.2f, 0.1f);
        p.Part(p.B(58, 66, 5, 2, 1, 20), H(tips[tier]), 1.2f, 0.1f);
    }
}

// [SECTION] monsters
void Slime(const ArtPen& p, int d) {
    const C body = H(kSlime[d]);
    if (d == 3) p.Light(50, 62, 46, H(0xff8a3d), 0.5f);
    // Dome and foot are merged before painting, so the body is shaded as one silhouette with no
    // seam between them. The shape is only prepared here; it is painted after the ice crystals,
    // which must end up behind it.
    const Shape blob = Shape::SmoothUnion(p.E(50, 60, 36, 30), p.B(50, 80, 40, 9, 9), p.L(8));
    if (d == 2) {
        // Ice crystals behind the crown.
        for (int i = 0; i < 3; ++i) {
            // Crystals stand at x 36, 50 and 64. The middle one peaks at y 14 and the outer two at
            // 22, while all the bases lie at y 40, low enough for the body to cover them.
            const float x = 36 + i * 14.0f, hgt = i == 1 ? 26.0f : 18.0f;
            p.Part(p.Poly({{x - 6, 40}, {x, 40 - hgt}, {x + 6, 40}}), H(0xe6fbff), 2.0f, 0.25f);
        }
    }
    p.Part(blob, body, 2.0f, 0.3f);
    p.Fill(p.E(50, 76, 26, 12), A(Lt(body, 0.35f), 0.7f), Blend::Atop, 3.0f);
    p.Gloss(33, 44, 9, 5, 0.6f);
    p.Gloss(44, 38, 3, 2, 0.7f);
    // The abyss slime has horns and one large eye in place of the usual pair. The mouth and cheeks
    // below are common to all five, so the face must keep its place around y 58 to 71 in either
    // form.
    if (d == 4) {
        p.Part(p.Poly({{30, 38}, {22, 20}, {38, 34}}), H(0x3a2457), 1.5f);
        p.Part(p.Poly({{70, 38}, {78, 20}, {62, 34}}), H(0x3a2457), 1.5f);
        p.Eye(50, 58, 12, H(0xff4fd8), 0.0f, 0.2f);
    } else {
        const C iris = d == 3 ? H(0xffe14d) : ArtKit::Ink();
        p.Eye(38, 60, 8, iris, 0.2f, 0.2f);
        p.Eye(62, 60, 8, iris, 0.2f, 0.2f);
    }
    p.Fill(p.Arc(50, 70, 5, 1.3f, 110, 250), ArtKit::Ink());
    p.Fill(p.E(29, 71, 5, 3), H(0xff6f91, 0.45f), Blend::Atop, 2.0f);
    p.Fill(p.E(71, 71, 5, 3), H(0xff6f91, 0.45f), Blend::Atop, 2.0f);
    // Ornaments painted last lie over the finished body. Ice and abyss have no branch here because
    // their crystals and horns were drawn earlier.
    if (d == 0) {
        p.Part(p.K(50, 31, 52, 20, 2), H(0x5a8f2e), 1.5f, 0.1f);
        p.Part(p.E(60, 18, 9, 4.5f, -25), H(0x4fbf3a), 1.5f, 0.25f);
        p.Part(p.E(42, 20, 7, 3.5f, 30), H(0x6fd64a), 1.5f, 0.25f);
    } else if (d == 1) {
        // Pebbles stuck in the honey.
        p.Part(p.E(30, 58, 4, 3), H(0xa8794b), 1.2f);
        p.Part(p.E(66, 46, 3, 2.5f), H(0x8f6a46), 1.2f);
        p.Part(p.E(58, 82, 4.5f, 3), H(0xb08658), 1.2f);
        p.Part(p.K(50, 30, 50, 18, 3), H(0x5f9e45), 1.5f, 0.2f);
        p.Part(p.C(56, 14, 4), H(0xff7fb0), 1.2f, 0.2f);
    } else if (d == 3) {
        const Shape flame = p.Poly({{38, 36}, {42, 18}, {47, 28}, {52, 8}, {57, 26}, {62, 16}, {64, 36}});
        p.Part(flame, H(0xffb02e), 1.5f, 0.2f);
        p.Fill(p.Poly({{45, 36}, {52, 20}, {58, 36}}), H(0xfff1a8), Blend::Atop);
        p.Fill(p.Poly({{28, 64}, {36, 70}, {33, 78}}), A(H(0x5a1a0f), 0.7f), Blend::Atop);
        p.Fill(p.Poly({{74, 80}, {66, 72}, {68, 84}}), A(H(0x5a1a0f), 0.7f), Blend::Atop);
    }
}

void Bat(const ArtPen& p, int d) {
    const C body = H(kBatBody[d]), wing = H(kBatWing[d]);
    // Only the left wing is laid out; Sym adds its mirror image about x 50, so the tip at (0, 56)
    // also appears at (100, 56). The wings come before the body, which then covers their roots
    // near x 40.
    const Shape w = p.Poly({{38, 48}, {18, 28}, {4, 34}, {10, 46}, {0, 56}, {12, 60}, {8, 72}, {22, 66}, {32, 70}, {40, 60}});
    p.Part(p.Sym(w), Dk(wing, 0.15f), 2.0f, 0.25f);
    // Wing bones.
    for (const auto& b : {p.K(36, 50, 18, 30, 1.2f), p.K(36, 52, 8, 48, 1.0f), p.K(36, 56, 12, 62, 1.0f)}) {
        p.Fill(b, A(Dk(wing, 0.5f), 0.8f), Blend::Atop);
        p.Fill(p.Mirror(b), A(Dk(wing, 0.5f), 0.8f), Blend::Atop);
    }
    if (d == 2) {
        p.Fill(p.C(6, 40, 4), H(0xffffff, 0.8f), Blend::Atop, 2);
        p.Fill(p.C(94, 40, 4), H(0xffffff, 0.8f), Blend::Atop, 2);
    }
    // The ears go on before the round body so that it hides their lower edges. The inner ear has
    // to follow the outer one, or it would be painted over.
    p.Part(p.Sym(p.Poly({{36, 40}, {34, 18}, {48, 34}})), body);
    p.Fill(p.Sym(p.Poly({{37, 36}, {37, 25}, {44, 34}})), A(H(0xff9fb0), 0.7f), Blend::Atop);
    if (d == 4) p.Part(p.Sym(p.Poly({{44, 36}, {42, 24}, {50, 34}})), H(0x2b1c45), 1.5f);
    p.Part(p.E(50, 54, 20, 19), body);
    p.Fill(p.E(50, 62, 11, 9), A(Lt(body, 0.3f), 0.8f), Blend::Atop, 2.0f);
    p.Gloss(42, 44, 6, 3, 0.4f);
    if (d == 3) {
        p.GlowEye(43, 51, 4.5f, 3.0f, H(0xff5a1f));
        p.GlowEye(57, 51, 4.5f, 3.0f, H(0xff5a1f));
    } else {
        p.Eye(43, 51, 5.5f, H(kGlow[d]), 0, 0.2f);
        p.Eye(57, 51, 5.5f, H(kGlow[d]), 0, 0.2f);
    }
    p.Fill(p.Arc(50, 58, 4, 1.1f, 110, 250), ArtKit::Ink());
    p.Part(p.Poly({{45, 60}, {47, 66}, {49, 60}}), C(1, 1, 1), 1.0f, 0);
    p.Part(p.Poly({{51, 60}, {53, 66}, {55, 60}}), C(1, 1, 1), 1.0f, 0);
    p.Part(p.K(44, 72, 43, 78, 2), Dk(body, 0.2f), 1.2f);
    p.Part(p.K(56, 72, 57, 78, 2), Dk(body, 0.2f), 1.2f);
}

void Skeleton(const ArtPen& p, int d) {
    const C bone = H(kBone[d]), glow = H(kGlow[d]);
    // Ice and lava have their own blade colours; the other three dungeons share the plain grey.
    const C weapon = d == 2 ? H(0xbfeaff) : d == 3 ? H(0x2b2626) : H(0xaab4be);
    if (d == 4) {
        // A hooded ghost: cloak instead of legs.
        p.Part(p.Poly({{28, 40}, {72, 40}, {80, 94}, {66, 86}, {58, 96}, {50, 88}, {42, 96}, {34, 86}, {20, 94}}), H(0x4b2f7a));
    }
    // Sword in the right hand, behind the arm.
    p.Part(p.Poly({{78, 20}, {82, 20}, {83, 62}, {77, 62}}), weapon, 1.8f, 0.2f);
    p.Part(p.Poly({{78, 20}, {80, 12}, {82, 20}}), weapon, 1.8f, 0.2f);
    // The guard is centred on (80, 64) and the right hand, drawn later at (79, 64), closes over
    // it. Moving the sword therefore means moving the forearm and hand as well.
    p.Part(p.B(80, 64, 7, 2, 1), H(0x8d5a32), 1.5f);
    if (d == 3) p.Light(80, 36, 18, H(0xff6a1f), 0.6f);
    // In the abyss the cloak already fills the space from y 40 down to 96, so legs, feet and
    // pelvis are left out. The spine and ribs are still drawn, in front of the cloak.
    if (d != 4) {
        p.Part(p.K(44, 76, 42, 92, 3), bone, 1.8f, 0.2f);
        p.Part(p.K(56, 76, 58, 92, 3), bone, 1.8f, 0.2f);
        p.Part(p.E(41, 93, 6, 3), bone, 1.8f, 0.2f);
        p.Part(p.E(59, 93, 6, 3), bone, 1.8f, 0.2f);
        p.Part(p.E(50, 76, 10, 4), bone, 1.8f, 0.2f);
    }
    // Spine and ribs.
    p.Part(p.K(50, 56, 50, 76, 2.6f), bone, 1.8f, 0.1f);
    p.Part(p.E(50, 62, 14, 10), bone, 2.0f, 0.2f);
    for (int i = 0; i < 3; ++i)
        p.Fill(p.B(50, 57.0f + i * 5.0f, 11.0f - i * 1.5f, 1.0f, 1.0f), A(ArtKit::Ink(), 0.7f), Blend::Atop);
    p.Part(p.K(37, 56, 26, 70, 2.6f), bone, 1.8f, 0.1f);
    p.Part(p.K(63, 56, 78, 64, 2.6f), bone, 1.8f, 0.1f);
    p.Part(p.C(25, 71, 3.5f), bone, 1.5f, 0.1f);
    p.Part(p.C(79, 64, 3.5f), bone, 1.5f, 0.1f);
    // Skull.
    const Shape skull = Shape::SmoothUnion(p.C(50, 32, 20), p.B(50, 46, 12, 8, 5), p.L(4));
    p.Part(skull, bone, 2.0f, 0.28f);
    // The sockets take their darkness from the bone colour, so they suit each palette. The glowing
    // pupils must come after them and sit one unit lower, at y 34.
    p.Fill(p.E(42, 33, 6, 6.5f), Dk(bone, 0.85f), Blend::Atop);
    p.Fill(p.E(58, 33, 6, 6.5f), Dk(bone, 0.85f), Blend::Atop);
    p.GlowEye(42, 34, 2.6f, 2.6f, glow);
    p.GlowEye(58, 34, 2.6f, 2.6f, glow);
    p.Fill(p.Poly({{48, 44}, {50, 40}, {52, 44}}), Dk(bone, 0.8f), Blend::Atop);
    // Four dark strokes at x 43.5, 47.8, 52.1 and 56.4 are nearly centred on 50 and divide the jaw
    // into five teeth.
    for (int i = 0; i < 4; ++i) p.Fill(p.B(43.5f + i * 4.3f, 50, 0.6f, 3.2f), A(ArtKit::Ink(), 0.8f), Blend::Atop);
    p.Gloss(40, 20, 7, 3.5f, 0.5f);
    switch (d) {
    case 0:  // moss and a sprout
        p.Fill(p.E(38, 16, 10, 5, -20), A(H(0x6fae45), 0.95f), Blend::Atop, 1.5f);
        p.Part(p.E(36, 9, 5, 2.5f, -35), H(0x6fd64a), 1.2f, 0.2f);
        break;
    case 1:  // a head cloth
        // Intersecting a round slightly larger than the skull, 21.5 against 20, with a band keeps
        // only a cap that follows the curve of the head. The extra size lets the cloth reach past
        // the bone; the frost helm is cut the same way.
        p.Part(Shape::Intersect(p.C(50, 30, 21.5f), p.B(50, 16, 24, 12)), H(0xd9534f), 2.0f, 0.25f);
        p.Part(p.Poly({{68, 20}, {80, 30}, {72, 32}}), H(0xb8403c), 1.5f);
        break;
    case 2:  // horned frost helm
        p.Part(Shape::Intersect(p.C(50, 30, 21.5f), p.B(50, 15, 24, 11)), H(0x7fc8f8), 2.0f, 0.25f);
        p.Part(p.Sym(p.Poly({{32, 20}, {20, 4}, {36, 14}})), H(0xe6fbff), 1.5f, 0.2f);
        break;
    case 3:  // burning skull
        p.Part(p.Poly({{36, 16}, {40, 2}, {46, 10}, {52, 0}, {56, 10}, {62, 4}, {64, 16}}), H(0xff8a2a), 1.5f, 0.2f);
        p.Fill(p.Poly({{44, 16}, {50, 6}, {56, 16}}), H(0xffe07a), Blend::Atop);
        break;
    default:  // the hood
        // The opening is centred six units lower than the hood itself. That leaves cloth from y 5
        // to 16 above the brow and nothing below the chin, while the face painted earlier stays
        // visible through the hole.
        p.Part(Shape::Subtract(p.E(50, 32, 27, 27), p.E(50, 38, 20, 22)), H(0x3b2266), 2.0f, 0.25f);
        break;
    }
}

void Golem(const ArtPen& p, int d) {
    const C stone = H(kGolem[d]), glow = H(kGlow[d]);
    if (d == 4) p.Light(50, 56, 48, H(0xc77dff), 0.4f);
    // The limbs are placed in pairs by hand, with x values adding up to 100 (36 and 64, 15 and 85,
    // 13 and 87) and the arm tilts opposite, 8 and -8. Change both members of a pair together. All
    // of them precede the torso, which covers the joints.
    p.Part(p.B(36, 88, 9, 8, 4), Dk(stone, 0.15f));
    p.Part(p.B(64, 88, 9, 8, 4), Dk(stone, 0.15f));
    p.Part(p.B(15, 60, 10, 19, 8, 8), stone);
    p.Part(p.B(85, 60, 10, 19, 8, -8), stone);
    p.Part(p.E(13, 80, 9, 7), Dk(stone, 0.1f));
    p.Part(p.E(87, 80, 9, 7), Dk(stone, 0.1f));
    const Shape body = p.B(50, 60, 28, 26, 13);
    p.Part(body, stone, 2.0f, 0.35f);
    // Facets and cracks.
    p.Fill(p.Poly({{30, 44}, {44, 40}, {40, 54}}), A(Lt(stone, 0.25f), 0.7f), Blend::Atop);
    p.Fill(p.Poly({{60, 74}, {74, 66}, {72, 80}}), A(Dk(stone, 0.3f), 0.8f), Blend::Atop);
    p.Part(p.B(50, 30, 16, 12, 6), Lt(stone, 0.05f), 2.0f, 0.3f);
    // A dark slot goes across the head first, so the glowing eyes have something to stand out
    // against whatever the stone colour.
    p.Fill(p.B(50, 31, 12, 3.5f, 2), Dk(stone, 0.8f), Blend::Atop);
    p.GlowEye(43, 31, 3.2f, 2.2f, glow);
    p.GlowEye(57, 31, 3.2f, 2.2f, glow);
    switch (d) {
    case 0:
        p.Fill(p.E(50, 38, 26, 7), A(H(0x5f9e3a), 0.95f), Blend::Atop, 1.5f);
        p.Fill(p.E(14, 44, 8, 4), A(H(0x5f9e3a), 0.95f), Blend::Atop, 1.5f);
        p.Part(p.C(66, 38, 3), H(0xfff27a), 1.0f, 0.1f);
        p.Part(p.C(36, 40, 2.5f), H(0xff8fc8), 1.0f, 0.1f);
        break;
    case 1:
        for (int i = 0; i < 3; ++i)
            p.Fill(p.B(50, 50.0f + i * 9.0f, 27, 1.4f), A(Dk(stone, 0.35f), 0.7f), Blend::Atop);
        p.Fill(p.Star(50, 62, 4, 7, 3), A(H(0x3fb6c8), 0.9f), Blend::Atop);
        break;
    case 2:
        p.Part(p.Poly({{30, 40}, {34, 22}, {40, 38}}), H(0xe6fbff), 1.5f, 0.2f);
        p.Part(p.Poly({{62, 38}, {70, 18}, {74, 40}}), H(0xe6fbff), 1.5f, 0.2f);
        p.Gloss(36, 50, 6, 10, 0.5f, 20);
        break;
    case 3: {
        const C lava = H(0xff7a2a);
        // Each crack is painted twice: first a widened, half-transparent orange version as the
        // glow, then the exact shape in pale yellow. In reverse order the glow would dull the
        // bright line. A further crack needs only another polygon in this list.
        for (const auto& crack : {p.Poly({{34, 50}, {44, 58}, {40, 66}, {48, 72}, {46, 74}, {38, 67}, {42, 59}, {32, 52}}),
                                  p.Poly({{62, 46}, {58, 56}, {66, 62}, {64, 64}, {56, 57}, {60, 46}})}) {
            p.Fill(Shape::Grow(crack, p.L(1.5f)), A(lava, 0.5f), Blend::Atop, 3.0f);
            p.Fill(crack, H(0xffd27a), Blend::Atop);
        }
        break;
    }
    default:
        p.Fill(p.Ring(50, 62, 9, 1.6f), H(0xe6a8ff), Blend::Atop);
        p.Fill(p.Star(50, 62, 3, 6, 2.5f), H(0xe6a8ff), Blend::Atop);
        p.Light(50, 62, 16, H(0xc77dff), 0.5f);
        break;
    }
}

void Imp(const ArtPen& p, int d) {
    const C skin = H(kImp[d]), glow = H(kGlow[d]);
    // Tail with a spade tip.
    p.Part(p.Arc(72, 72, 12, 2.2f, 90, 200), Dk(skin, 0.1f), 1.8f, 0.1f);
    p.Part(p.Poly({{80, 58}, {86, 50}, {90, 60}}), Dk(skin, 0.1f), 1.5f);
    if (d == 3) {
        // Wings and trident are drawn before the torso and arms, so they stay behind the imp.
        p.Part(p.Sym(p.Poly({{38, 60}, {14, 44}, {18, 60}, {10, 66}, {30, 70}})), H(0x7a1f2b));
        p.Part(p.K(18, 30, 20, 84, 1.8f), H(0x5a4a48), 1.5f);
        p.Part(p.Poly({{12, 32}, {14, 18}, {18, 28}, {20, 14}, {22, 28}, {26, 18}, {28, 32}}), H(0xc9d1d9), 1.5f, 0.2f);
    }
    p.Part(p.K(43, 80, 42, 92, 4), Dk(skin, 0.15f), 1.8f);
    p.Part(p.K(57, 80, 58, 92, 4), Dk(skin, 0.15f), 1.8f);
    p.Part(p.E(50, 74, 15, 13), skin);
    p.Fill(p.E(50, 78, 8, 7), A(Lt(skin, 0.3f), 0.8f), Blend::Atop, 2);
    p.Part(p.K(37, 70, 29, 80, 3.5f), skin, 1.8f, 0.1f);
    p.Part(p.K(63, 70, 71, 80, 3.5f), skin, 1.8f, 0.1f);
    // Ears or horns by dungeon.
    switch (d) {
    // Ears and horns go on before the head, which then covers their inner ends. Their bases must
    // therefore reach well inside the head, or a gap would show.
    case 0: p.Part(p.Sym(p.Poly({{30, 40}, {6, 30}, {28, 50}})), skin); break;
    case 1: p.Part(p.Sym(p.Poly({{32, 34}, {18, 4}, {42, 26}})), skin);
            p.Fill(p.Sym(p.Poly({{31, 28}, {22, 10}, {38, 24}})), A(H(0xffd6b0), 0.9f), Blend::Atop); break;
    case 2: p.Part(p.Sym(p.Poly({{36, 26}, {26, 4}, {44, 22}})), H(0xe6fbff), 2.0f, 0.2f); break;
    case 3: p.Part(p.Sym(p.Poly({{36, 26}, {30, 8}, {26, 0}, {38, 10}, {44, 22}})), H(0xf2e6c9), 2.0f, 0.2f); break;
    default: p.Part(p.Sym(p.Poly({{32, 34}, {16, 22}, {36, 26}})), skin); break;
    }
    p.Part(p.C(50, 44, 22), skin, 2.0f, 0.3f);
    p.Gloss(40, 32, 7, 3.5f, 0.45f);
    if (d == 4) {
        p.Eye(50, 42, 10, glow, 0, 0.2f);
    } else {
        p.Eye(42, 43, 6.5f, d == 3 ? H(0xffe14d) : H(0x2b1f3a), 0.2f, 0.2f);
        p.Eye(58, 43, 6.5f, d == 3 ? H(0xffe14d) : H(0x2b1f3a), 0.2f, 0.2f);
        // The brows slope down towards the nose, from y 34 to 37, which gives the scowl. They are
        // mirrored by hand (34 and 66, 46 and 54, 35 and 65), and the one-eyed abyss imp has none.
        p.Fill(p.Poly({{34, 34}, {46, 37}, {46, 35}, {35, 31}}), ArtKit::Ink());
        p.Fill(p.Poly({{66, 34}, {54, 37}, {54, 35}, {65, 31}}), ArtKit::Ink());
    }
    // A toothy grin.
    p.Fill(Shape::Intersect(p.E(50, 54, 10, 6), p.B(50, 58, 12, 4)), ArtKit::Ink(), Blend::Atop);
    // The grin is cut off flat at y 54, the top of the band it is intersected with. Both teeth
    // start on that line and hang down to 58, so they must move with it.
    p.Fill(p.Poly({{43, 54}, {45, 58}, {47, 54}}), C(1, 1, 1), Blend::Atop);
    p.Fill(p.Poly({{53, 54}, {55, 58}, {57, 54}}), C(1, 1, 1), Blend::Atop);
    // The cap comes last so that it covers the top of the finished head, cut from a round one unit
    // larger than the head's 22.
    if (d == 0) p.Part(Shape::Intersect(p.C(50, 40, 23), p.B(50, 24, 24, 8)), H(0x8d5a32), 2.0f, 0.3f);
}

// [SECTION] projectiles and pickups
void Gem(const ArtPen& p, C c, float h) {
    // The gem is laid out for a height of 120 and only its vertical positions are stretched to
    // fit. With h at 150 the factor is 1.25, so the tip moves from y 4 to 5 and the bottom from
    // 116 to 145, while the x values stay as written.
    const float t = h / 120.0f;
    const Shape gem = p.Poly({{50, 4 * t}, {86, 34 * t}, {74, 100 * t}, {50, 116 * t}, {26, 100 * t}, {14, 34 * t}});
    p.Light(50, 60 * t, 50, c, 0.35f);
    p.Part(gem, c, 2.0f, 0.2f);
    // The facets meet at one inner point, (50, 44) before stretching. The upper right is lightest,
    // the left a little lighter than the base and the right side darker; the two areas left
    // unpainted show the plain gem colour. Moving the inner point means changing all three
    // polygons.
    p.Fill(p.Poly({{50, 4 * t}, {86, 34 * t}, {50, 44 * t}}), A(Lt(c, 0.45f), 0.9f), Blend::Atop);
    p.Fill(p.Poly({{14, 34 * t}, {50, 44 * t}, {26, 100 * t}}), A(Lt(c, 0.2f), 0.8f), Blend::Atop);
    p.Fill(p.Poly({{86, 34 * t}, {74, 100 * t}, {50, 116 * t}, {50, 44 * t}}), A(Dk(c, 0.3f), 0.8f), Blend::Atop);
    p.Fill(p.Star(34, 30 * t, 4, 9, 2.5f), C(1, 1, 1, 0.9f), Blend::Atop);
}
}  // namespace

// ------------------------------------------------------------------------------------------ public painters

void CharacterArt::PlayerBody(Raster& r) {
    ArcherBody(ArtPen(r));
    ArtKit::Finish(r);
}

void CharacterArt::PlayerHead(Raster& r, int helmetTier, int variant) {
    // Drawn a little small and low, so crowns, horns and plumes keep their tips inside the picture; bare
    // and helmeted heads share the framing, so they swap one for one.
    const float s = r.width() / 100.0f;
    // The head is drawn at 0.88 of full size and shifted by 6 and 10 units, so x 0 to 100 lands on
    // 6 to 94 and y 0 to 100 on 10 to 98. The centre line stays at 50, since 50 x 0.88 + 6 = 50.
    ArtPen p(r, s * 0.88f, s * 6, s * 10);
    ArcherHead(p);
    // The helmet uses the same pen, so it gets the same scale and shift as the head beneath it,
    // and it must be drawn before Finish to be treated as part of one picture.
    if (helmetTier >= 0) IconArt::HelmetOn(p, helmetTier, variant);
    ArtKit::Finish(r);
}

void CharacterArt::Bow(Raster& r, int tier, int variant) {
    BowArt(ArtPen(r), tier, variant);
    ArtKit::Finish(r);
}

void CharacterArt::Archer(Raster& r) {
    const float s = r.width() / 100.0f;
    // Three pens place the parts in one raster: the bow at half size to the right, the body over
    // it, then the head over the body. Body and head both keep their middle at x 50 (50 x 0.62 +
    // 19 and 50 x 0.56 + 22). Finish runs once, on the assembled figure.
    BowArt(ArtPen(r, s * 0.5f, s * 50, s * 30), 0, 0);
    ArcherBody(ArtPen(r, s * 0.62f, s * 19, s * 36));
    ArcherHead(ArtPen(r, s * 0.56f, s * 22, s * 2));
    ArtKit::Finish(r);
}

void CharacterArt::Monster(Raster& r, int dungeon, int kind) {
    ArtPen p(r);
    // Needed because the painters index their tables directly: -1 becomes forest and 7 becomes
    // abyss. The kind needs no clamp, as any value other than 0 to 3 draws the imp.
    dungeon = std::clamp(dungeon, 0, 4);
    switch (kind) {
    case 0: Slime(p, dungeon); break;
    case 1: Bat(p, dungeon); break;
    case 2: Skeleton(p, dungeon); break;
    case 3: Golem(p, dungeon); break;
    default: Imp(p, dungeon); break;
    }
    ArtKit::Finish(r);
}

void CharacterArt::Projectile(Raster& r, int which) {
    ArtPen p(r);
    switch (which) {
    case 0: {  // arrow, 100 x 300 design
        p.Part(p.K(50, 30, 50, 270, 5), H(0xc08a4a), 2.0f, 0.2f);
        // The feathers are painted over the shaft, and the red stripe after them. The arrow points
        // up, with its head at y 2, as do the knife and the missile.
        p.Part(p.Sym(p.Poly({{50, 230}, {20, 262}, {22, 296}, {50, 268}})), H(0xf2f2f2), 2.0f, 0.25f);
        p.Fill(p.Sym(p.Poly({{50, 244}, {26, 268}, {28, 280}, {50, 258}})), H(0xe74c3c), Blend::Atop);
        p.Part(p.Poly({{50, 2}, {80, 48}, {50, 38}, {20, 48}}), H(0xd7e0ea), 2.0f, 0.3f);
        p.Gloss(42, 26, 5, 12, 0.7f, 0);
        break;
    }
    case 1: {  // fire ball, 100 x 150
        // Both layers of the tail fade out completely at the y where their polygons end, 148 and
        // 120, so no hard tip shows. The glow and the ball are painted afterwards and cover the
        // blunt upper edge at 52 and 60.
        p.Fill(p.Poly({{18, 52}, {50, 148}, {82, 52}}), p.V(50, H(0xff7a1a, 0.95f), 148, H(0xff3a1a, 0.0f)), Blend::Over, 6);
        p.Fill(p.Poly({{32, 60}, {50, 120}, {68, 60}}), p.V(55, H(0xffc83d, 0.95f), 120, H(0xff7a1a, 0.0f)), Blend::Over, 4);
        p.Light(50, 50, 48, H(0xff8a2a), 0.8f);
        p.Fill(p.C(50, 48, 28), p.Rad(50, 44, 28, H(0xfff6c8), H(0xff8a1a)));
        p.Fill(p.C(50, 44, 15), H(0xffffff, 0.9f), Blend::Over, 8);
        return;  // no outline: it is light
    }
    case 2: {  // knife, 100 x 250
        p.Part(p.Poly({{50, 2}, {72, 44}, {66, 150}, {34, 150}, {28, 44}}), H(0xdfe6ee), 2.0f, 0.35f);
        p.Fill(p.Poly({{50, 8}, {50, 146}, {38, 146}, {33, 46}}), A(C(1, 1, 1), 0.55f), Blend::Atop);
        p.Part(p.B(50, 156, 40, 8, 4), H(0xffc83d), 2.0f, 0.2f);
        p.Part(p.K(50, 168, 50, 222, 12), H(0x5a3a2a), 2.0f, 0.2f);
        for (int i = 0; i < 3; ++i) p.Fill(p.B(50, 180.0f + i * 15, 12, 2), A(ArtKit::Ink(), 0.6f), Blend::Atop);
        p.Part(p.C(50, 234, 14), H(0xffc83d), 2.0f, 0.2f);
        break;
    }
    case 3: {  // stone
        p.Part(p.Poly({{50, 6}, {80, 16}, {94, 48}, {82, 84}, {50, 94}, {18, 84}, {6, 50}, {20, 16}}), H(0x9a8f82), 2.0f, 0.4f);
        p.Fill(p.Poly({{50, 6}, {80, 16}, {60, 40}, {30, 30}}), A(Lt(H(0x9a8f82), 0.3f), 0.8f), Blend::Atop);
        p.Fill(p.Poly({{40, 60}, {56, 54}, {62, 70}}), A(Dk(H(0x9a8f82), 0.4f), 0.8f), Blend::Atop);
        break;
    }
    case 4: {  // split orb
        p.Light(50, 50, 50, H(0xff4fd8), 0.7f);
        p.Part(p.C(50, 50, 28), H(0xff6ae0), 2.0f, 0.25f);
        p.Fill(p.Ring(50, 50, 18, 3), H(0xffd0f5), Blend::Atop);
        p.Gloss(40, 38, 9, 5, 0.8f);
        break;
    }
    case 5: {  // zigzag bolt, 100 x 200
        const Shape bolt = p.Poly({{56, 0}, {80, 0}, {56, 70}, {84, 70}, {30, 200}, {46, 100}, {20, 100}});
        // One outline makes three layers: grown by 10 for the blue halo, as it is for the yellow
        // bolt, and shrunk by 6 for the white core. Editing the polygon keeps all three aligned,
        // but a part made too thin would lose its core.
        p.Fill(Shape::Grow(bolt, p.L(10)), H(0x8fd3ff, 0.5f), Blend::Add, 10);
        p.Part(bolt, H(0xfff36b), 2.0f, 0.15f);
        p.Fill(Shape::Grow(bolt, -p.L(6)), H(0xffffff), Blend::Atop, 3);
        break;
    }
    case 6: {  // missile, 100 x 250
        p.Fill(p.Poly({{34, 200}, {50, 250}, {66, 200}}), p.V(200, H(0xffd27a), 250, H(0xff5a1a, 0.0f)), Blend::Over, 4);
        // The fins come before the hull so that it covers their inner edges, and the nose and red
        // band go on after it.
        p.Part(p.Sym(p.Poly({{36, 150}, {10, 196}, {36, 186}})), H(0xe74c3c), 2.0f, 0.25f);
        p.Part(p.K(50, 40, 50, 190, 16), H(0xeef2f7), 2.0f, 0.3f);
        p.Part(p.Poly({{34, 50}, {50, 0}, {66, 50}}), H(0xe74c3c), 2.0f, 0.3f);
        p.Fill(p.B(50, 120, 16, 5), H(0xe74c3c), Blend::Atop);
        p.Gloss(42, 90, 4, 30, 0.6f, 0);
        break;
    }
    default: {  // enemy shots
        // Enemy shots are numbered from 10, so 11 to 14 give n 1 to 4. All other values that reach
        // this point, including 7 to 9, 10 itself and negatives, draw the red orb.
        const int n = which - 10;
        switch (n) {
        case 1:  // violet magic bolt, drawn long
            p.Light(50, 50, 48, H(0xb06cff), 0.6f);
            p.Part(p.E(50, 50, 16, 34), H(0xc38cff), 2.0f, 0.2f);
            p.Fill(p.E(50, 44, 8, 20), H(0xffffff, 0.9f), Blend::Atop, 4);
            break;
        case 2:  // acid spit
            p.Fill(p.C(38, 82, 8), H(0x8cff5a, 0.7f));
            p.Fill(p.C(60, 90, 5), H(0x8cff5a, 0.6f));
            p.Part(Shape::SmoothUnion(p.C(50, 48, 26), p.Poly({{36, 56}, {50, 84}, {64, 56}}), p.L(6)), H(0x7ed957), 2.0f, 0.3f);
            p.Gloss(42, 38, 8, 5, 0.7f);
            break;
        case 3:  // bone
            p.Part(p.K(26, 74, 74, 26, 8), H(0xf3ead2), 2.0f, 0.25f);
            for (const auto& e : {p.C(20, 72, 10), p.C(28, 82, 10), p.C(72, 18, 10), p.C(82, 28, 10)}) p.Part(e, H(0xf3ead2), 2.0f, 0.25f);
            break;
        case 4:  // ice shard
            p.Light(50, 50, 44, H(0x7fdcff), 0.5f);
            p.Part(p.Poly({{50, 2}, {68, 40}, {50, 98}, {32, 40}}), H(0xbff0ff), 2.0f, 0.3f);
            p.Fill(p.Poly({{50, 2}, {50, 98}, {32, 40}}), A(C(1, 1, 1), 0.6f), Blend::Atop);
            break;
        default:  // red energy orb
            p.Light(50, 50, 50, H(0xff3b3b), 0.8f);
            p.Part(p.C(50, 50, 26), H(0xff4a4a), 2.0f, 0.25f);
            p.Fill(p.C(50, 50, 14), H(0xffd0c0), Blend::Atop, 6);
            p.Gloss(40, 40, 7, 4, 0.8f);
            break;
        }
        break;
    }
    }
    ArtKit::Finish(r, 2.0f);
}

void CharacterArt::Pickup(Raster& r, int which) {
    ArtPen p(r);
    static const std::array<unsigned, 4> gems{0x4aa8ff, 0x5fe07a, 0xb06cff, 0xffd447};
    // The raster's height in design units, used only by the gems, which stretch to fill it. The
    // other pickups keep to the 100 x 100 square.
    const float h = r.height() / p.s;
    switch (which) {
    case 0: case 1: case 2: case 3: Gem(p, H(gems[which]), h); break;
    case 4:  // coin
        p.Part(p.C(50, 50, 42), H(0xf4b400), 2.0f, 0.35f);
        p.Fill(p.C(50, 50, 32), p.V(18, H(0xffe27a), 82, H(0xf0a800)), Blend::Atop);
        p.Fill(p.Ring(50, 50, 32, 2.5f), A(H(0xb07800), 0.8f), Blend::Atop);
        p.Fill(p.Star(50, 52, 5, 16, 7), A(H(0xc98a00), 0.9f), Blend::Atop);
        p.Gloss(36, 30, 12, 6, 0.7f);
        break;
    case 5:  // health orb: a heart in a glass bubble
        p.Light(50, 50, 50, H(0xff4a6a), 0.5f);
        p.Fill(p.C(50, 50, 44), H(0xffc0cc, 0.45f));
        // The two lobes are joined with a plain union, which keeps the notch between them sharp,
        // and only the joint with the triangle below is rounded. The lobes reach x 52 and 48, so
        // they overlap by four units.
        p.Part(Shape::SmoothUnion(Shape::Union(p.C(38, 42, 14), p.C(62, 42, 14)), p.Poly({{25, 48}, {75, 48}, {50, 78}}),
                                  p.L(3)),
               H(0xff3b5c), 2.0f, 0.3f);
        p.Gloss(40, 36, 6, 4, 0.8f);
        // The rim and the large highlight come after the heart, which puts the glass in front of
        // it.
        p.Fill(p.Ring(50, 50, 44, 1.8f), H(0xffffff, 0.7f));
        p.Gloss(32, 24, 12, 5, 0.7f);
        break;
    case 6: {  // reward box
        p.Light(50, 50, 56, H(0xffd447), 0.45f);
        const C wood = H(0xa0622d), gold = H(0xffc83d);
        p.Part(p.B(50, 62, 42, 24, 6), wood, 2.5f, 0.35f);
        p.Part(p.B(50, 34, 44, 14, 10), Lt(wood, 0.1f), 2.5f, 0.3f);
        // Each metal strap is painted in two pieces, one on the chest and one on the lid. The lid
        // strap is shorter, 14 against 24, to match the lid.
        for (const float x : {22.0f, 78.0f}) {
            p.Fill(p.B(x, 62, 5, 24), gold, Blend::Atop);
            p.Fill(p.B(x, 34, 5, 14), gold, Blend::Atop);
        }
        p.Fill(p.B(50, 46, 44, 3), A(gold, 0.95f), Blend::Atop);
        p.Part(p.B(50, 50, 8, 9, 3), gold, 2.0f, 0.2f);
        p.Fill(p.C(50, 49, 2.5f), ArtKit::Ink());
        p.Fill(p.B(50, 53, 1, 3), ArtKit::Ink());
        p.Gloss(34, 26, 14, 4, 0.5f, 0);
        break;
    }
    default:  // rune drop
        // Reached by 7 and by any number without a case of its own, so an unknown pickup appears
        // as a rune.
        p.Light(50, 50, 50, H(0xb06cff), 0.6f);
        p.Part(p.Poly({{50, 6}, {88, 28}, {88, 72}, {50, 94}, {12, 72}, {12, 28}}), H(0x6a4bb0), 2.0f, 0.35f);
        p.Fill(p.Star(50, 50, 4, 22, 7), H(0xe6c8ff), Blend::Atop);
        break;
    }
    ArtKit::Finish(r, 2.0f);
}
