/*
 * Paints equipment, material and rune icons into a Raster from shapes written in a design space of
 * about 100 units, which ArtPen maps onto the raster. The public painters at the end build a pen,
 * pick a drawing by number and end with ArtKit::Finish; the bow and the bare helmet go without
 * that last step. Equipment takes its colours from one table of tier and variant, while materials
 * and runes carry their own. Runes are built in two layers, first the stone and then a glyph put
 * together from small shared pieces. Painting order is the depth order throughout: what is drawn
 * later covers what is there, and details blended Atop stay inside pixels already painted.
 */
#include "IconArt.h"

#include "ArtPen.h"
#include "CharacterArt.h"

#include <algorithm>
#include <array>
#include <cmath>

// [SECTION] index
//   tier materials
//   helmets, armour, necklaces, rings
//   materials (scrolls, stone, gold, diamond, keys, ticket)
//   rune stones and their glyphs

namespace {
using namespace ArtShorthand;

// [SECTION] tier materials: main, trim, accent (gem/glow)
struct TierLook {
    C main, trim, accent;
};
// Main and trim depend on the tier alone; the variant changes only the accent. Tiers outside 0 to
// 4 are clamped, and variants wrap after four, so tier 2 with variant 5 reads row 2, entry 5 % 4 =
// 1, which is 0x7dff6a. The variant must not be negative, because its remainder would turn into a
// huge index. Row 0 holds one grey four times, so variants of the lowest tier share their accent.
TierLook Tier(int tier, int variant) {
    static const std::array<std::array<unsigned, 4>, 5> gems{{{0x8a8a8a, 0x8a8a8a, 0x8a8a8a, 0x8a8a8a},
                                                              {0xc0392b, 0x2e86de, 0x27ae60, 0xd35400},
                                                              {0x5fe0ff, 0x7dff6a, 0xff5a7a, 0xffd447},
                                                              {0xf1c40f, 0x5fe0ff, 0xff6af0, 0x7dff6a},
                                                              {0xff3b3b, 0x5fe0ff, 0xb06cff, 0x7dff6a}}};
    const C accent = H(gems[static_cast<size_t>(std::clamp(tier, 0, 4))][static_cast<size_t>(variant % 4)]);
    switch (std::clamp(tier, 0, 4)) {
    case 0: return {H(0xa0692f), H(0x6e4a2e), accent};
    case 1: return {H(0xaab4be), H(0x6e7a86), accent};
    case 2: return {H(0x3f74d6), H(0xd7e0ea), accent};
    case 3: return {H(0x7d3ca8), H(0xf1c40f), accent};
    default: return {H(0xf4c542), H(0xfff1b8), accent};
    }
}

// Draws nothing below tier 3. Tier 3 glows in its accent, while tier 4 ignores the accent and
// glows stronger in gold. Call it before the item's shapes, so that they cover the middle and the
// light shows around them.
void Aura(const ArtPen& p, int tier, C accent) {
    if (tier >= 3) p.Light(50, 52, 50, tier == 4 ? H(0xffd447) : accent, tier == 4 ? 0.55f : 0.4f);
}

// The inner radius is 0.28 of the outer one, which keeps the four points thin: size 7 gives 1.96.
// It is painted without Atop, so it may reach past the item's edge.
void Sparkle(const ArtPen& p, float x, float y, float size) {
    p.Fill(p.Star(x, y, 4, size, size * 0.28f), C(1, 1, 1, 0.95f));
}

// [SECTION] helmets, in the archer head's design space (head centre 50, 50)
void Helmet(const ArtPen& p, int tier, int variant) {
    // Expects a tier already clamped to 0 to 4, as its callers provide. Tier() clamps for itself,
    // but the switch below does not: a negative tier would get leather colours on the winged crown
    // of the default case.
    const TierLook t = Tier(tier, variant);
    // All five helmets share this dome. It is kept as a Shape because the trim bands below are
    // intersected with it to follow its outline.
    const Shape dome = Shape::Intersect(p.E(50, 46, 37, 36), p.B(50, 28, 42, 24));
    switch (tier) {
    case 0: {  // leather cap with ear flaps
        p.Part(p.Sym(p.B(20, 54, 7, 12, 5)), t.main);
        p.Part(dome, t.main, 2.0f, 0.3f);
        p.Fill(p.B(50, 50, 38, 2.5f), A(t.trim, 0.9f), Blend::Atop);
        // Four rivets at x = 30, 43, 56 and 69.
        for (int i = 0; i < 4; ++i) p.Fill(p.C(30.0f + i * 13.0f, 30, 1.6f), A(t.trim, 0.9f), Blend::Atop);
        break;
    }
    case 1: {  // iron kettle helm with a nose guard
        p.Part(p.E(50, 50, 42, 7), t.trim, 2.0f, 0.2f);
        p.Part(dome, t.main, 2.0f, 0.35f);
        p.Part(p.B(50, 54, 3.5f, 9, 1.5f), t.trim, 1.5f, 0.2f);
        p.Fill(p.B(50, 30, 2.5f, 20), A(Lt(t.main, 0.35f), 0.8f), Blend::Atop);
        for (int i = 0; i < 5; ++i) p.Fill(p.C(20.0f + i * 15.0f, 47, 1.5f), A(t.trim, 0.9f), Blend::Atop);
        break;
    }
    case 2: {  // knight helm with a plume
        // The plume goes first so that the dome, painted next, hides its root.
        p.Part(p.Poly({{50, 16}, {58, 2}, {70, 0}, {80, 8}, {66, 10}, {58, 22}}), t.accent, 2.0f, 0.3f);
        p.Part(dome, t.main, 2.0f, 0.35f);
        p.Fill(Shape::Intersect(dome, p.B(50, 44, 40, 8)), t.trim, Blend::Atop);
        p.Fill(p.B(50, 44, 24, 1.6f), A(ArtKit::Ink(), 0.9f), Blend::Atop);
        p.Fill(p.B(50, 30, 3, 18), A(t.trim, 0.9f), Blend::Atop);
        break;
    }
    case 3: {  // dark horned helm
        // Only the left horn is written out; Sym supplies its mirror image. The horns precede the
        // dome, which covers where they join.
        p.Part(p.Sym(p.Poly({{22, 36}, {6, 18}, {4, 2}, {14, 14}, {30, 26}})), H(0xf2e6c9), 2.0f, 0.3f);
        p.Part(dome, t.main, 2.0f, 0.4f);
        p.Fill(Shape::Intersect(dome, p.B(50, 46, 40, 6)), t.trim, Blend::Atop);
        p.Part(p.Star(50, 28, 4, 7, 3), t.accent, 1.5f, 0.1f);
        p.Light(50, 28, 10, t.accent, 0.6f);
        break;
    }
    default: {  // golden crown helm with wings
        const Shape wing = p.Poly({{18, 40}, {2, 22}, {6, 34}, {0, 36}, {8, 44}, {4, 48}, {16, 50}});
        p.Part(p.Sym(wing), H(0xffffff), 2.0f, 0.2f);
        p.Part(dome, t.main, 2.0f, 0.35f);
        p.Part(p.Poly({{24, 22}, {28, 4}, {38, 16}, {50, 0}, {62, 16}, {72, 4}, {76, 22}}), t.main, 2.0f, 0.3f);
        // The band is cut to the dome because the wings are already painted: Atop alone accepts
        // whatever is there and would colour them too.
        p.Fill(Shape::Intersect(dome, p.B(50, 46, 40, 6)), t.trim, Blend::Atop);
        p.Part(p.C(50, 30, 5.5f), t.accent, 1.5f, 0.2f);
        p.Light(50, 30, 12, t.accent, 0.6f);
        p.Part(p.C(35, 30, 3), H(0x5fe0ff), 1.2f, 0.2f);
        p.Part(p.C(65, 30, 3), H(0x7dff6a), 1.2f, 0.2f);
        break;
    }
    }
    p.Gloss(36, 22, 8, 4, 0.5f);
    // Odd variants of the three lower tiers get a stud on the brow. Tiers 3 and 4 already carry a
    // jewel in that place.
    if (variant % 2 == 1 && tier < 3) p.Part(p.C(50, 24, 3.2f), t.accent, 1.2f, 0.2f);
}

void HeadIcon(const ArtPen& p, int tier, int variant) {
    const TierLook t = Tier(tier, variant);
    // The halo uses a fresh pen and stays centred on the icon, while the helmet below is drawn
    // with a shifted one.
    Aura(ArtPen(p.r), tier, t.accent);
    // Shrinks the helmet to 0.92 and moves it down, as there is no head to fill the lower part of
    // the icon. The head centre (50, 50) lands at 46 + 4 = 50 across and 46 + 20 = 66 down. The
    // offsets are absolute, so the pen passed in must not be shifted itself.
    const ArtPen q(p.r, p.s * 0.92f, p.s * 4, p.s * 20);
    Helmet(q, tier, variant);
    // The opening seen from below.
    q.Fill(Shape::Intersect(q.E(50, 50, 30, 8), q.B(50, 53, 34, 4)), A(Dk(t.main, 0.8f), 0.95f), Blend::Atop);
}

void BodyIcon(const ArtPen& p, int tier, int variant) {
    const TierLook t = Tier(tier, variant);
    Aura(p, tier, t.accent);
    // The points run clockwise from the left collar, around the right sleeve and the hem, to the
    // left sleeve. Most details below rely on this silhouette being painted first, since they are
    // blended Atop.
    const Shape torso = p.Poly({{30, 20}, {42, 16}, {50, 24}, {58, 16}, {70, 20}, {88, 30}, {84, 50}, {74, 46}, {72, 86},
                                {50, 92}, {28, 86}, {26, 46}, {16, 50}, {12, 30}});
    p.Part(torso, t.main, 2.0f, 0.35f);
    p.Fill(p.Poly({{42, 16}, {50, 30}, {58, 16}, {50, 24}}), A(Dk(t.main, 0.5f), 0.9f), Blend::Atop);
    switch (tier) {
    case 0:
        // Four crossed laces, starting at y = 40, 50, 60 and 70, each 8 units high.
        for (int i = 0; i < 4; ++i) {
            const float y = 40.0f + i * 10.0f;
            p.Fill(p.K(44, y, 56, y + 8, 1.1f), A(Lt(t.main, 0.5f), 0.9f), Blend::Atop);
            p.Fill(p.K(56, y, 44, y + 8, 1.1f), A(Lt(t.main, 0.5f), 0.9f), Blend::Atop);
        }
        p.Fill(p.B(50, 74, 24, 3), t.trim, Blend::Atop);
        break;
    case 1:
        // Rows of mail rings, every second one shifted by half a step. The integer division
        // decides which: y = 36 gives 6 % 2 = 0 and no shift, y = 42 gives 7 % 2 = 1 and a shift
        // of 3. This works because the row step equals the divisor 6, so change both together.
        // Atop drops what passes the torso's edge.
        for (int y = 36; y < 88; y += 6)
            for (int x = 28; x < 74; x += 6)
                p.Fill(p.Ring(x + (y / 6 % 2) * 3.0f, static_cast<float>(y), 2.0f, 0.6f), A(Dk(t.main, 0.45f), 0.7f), Blend::Atop);
        p.Part(p.E(22, 32, 12, 9, -20), t.trim, 2.0f, 0.3f);
        p.Part(p.E(78, 32, 12, 9, 20), t.trim, 2.0f, 0.3f);
        break;
    case 2:
        p.Part(p.Poly({{34, 34}, {66, 34}, {64, 62}, {50, 70}, {36, 62}}), Lt(t.main, 0.1f), 2.0f, 0.3f);
        p.Fill(p.Ring(50, 50, 9, 1.8f), t.trim, Blend::Atop);
        p.Part(p.E(22, 32, 12, 9, -20), t.trim, 2.0f, 0.3f);
        p.Part(p.E(78, 32, 12, 9, 20), t.trim, 2.0f, 0.3f);
        p.Fill(p.B(50, 80, 22, 2.5f), t.trim, Blend::Atop);
        break;
    case 3:
        p.Fill(p.B(50, 56, 3, 34), t.trim, Blend::Atop);
        p.Fill(p.B(50, 76, 24, 2.5f), t.trim, Blend::Atop);
        p.Part(p.Star(50, 46, 4, 9, 4), t.accent, 1.5f, 0.1f);
        p.Light(50, 46, 14, t.accent, 0.6f);
        p.Part(p.E(22, 32, 12, 9, -20), Dk(t.main, 0.3f), 2.0f, 0.3f);
        p.Part(p.E(78, 32, 12, 9, 20), Dk(t.main, 0.3f), 2.0f, 0.3f);
        break;
    default:
        p.Part(p.Sym(p.Poly({{20, 26}, {2, 14}, {8, 26}, {0, 30}, {12, 36}})), H(0xffffff), 2.0f, 0.2f);
        p.Part(p.E(22, 32, 12, 9, -20), t.trim, 2.0f, 0.3f);
        p.Part(p.E(78, 32, 12, 9, 20), t.trim, 2.0f, 0.3f);
        p.Part(p.Poly({{34, 34}, {66, 34}, {64, 62}, {50, 70}, {36, 62}}), Lt(t.main, 0.15f), 2.0f, 0.3f);
        p.Part(p.C(50, 50, 7), t.accent, 1.5f, 0.2f);
        p.Light(50, 50, 14, t.accent, 0.6f);
        break;
    }
    p.Gloss(36, 36, 8, 14, 0.35f, 10);
    if (tier == 4) Sparkle(p, 78, 66, 7);
}

void NeckIcon(const ArtPen& p, int tier, int variant) {
    const TierLook t = Tier(tier, variant);
    Aura(p, tier, t.accent);
    // Three looks for five tiers: a brown cord for 0, pale metal for 1 and 2, gold from 3 up.
    const C chain = tier == 0 ? H(0x8d6a4a) : tier <= 2 ? H(0xd7e0ea) : H(0xf4c542);
    p.Part(p.Arc(50, 34, 30, 2.0f, 92, 268), chain, 1.5f, 0.1f);
    if (tier >= 1)
        for (int i = 0; i <= 12; ++i) {
            // Angles count from the top, clockwise. The 13 beads run from 95 to 95 + 12 * 14.2 =
            // 265.4 degrees, just inside the chain's 92 to 268, and the middle one hangs near (50,
            // 64), where the pendant painted next covers it.
            const float a = (95 + i * 14.2f) * 0.0174533f;
            p.Fill(p.C(50 + std::sin(a) * 30, 34 - std::cos(a) * 30, 2.4f), Lt(chain, 0.3f));
        }
    switch (tier) {
    case 0:  // a fang on a cord
        p.Part(p.Poly({{42, 62}, {58, 62}, {50, 90}}), H(0xf3ead2), 2.0f, 0.3f);
        break;
    case 1:
        p.Part(p.C(50, 72, 12), t.main, 2.0f, 0.35f);
        p.Fill(p.C(50, 72, 6), A(t.accent, 0.9f), Blend::Atop);
        break;
    case 2:
        p.Part(p.Poly({{50, 60}, {64, 74}, {50, 92}, {36, 74}}), t.trim, 2.0f, 0.3f);
        p.Part(p.Poly({{50, 65}, {59, 74}, {50, 86}, {41, 74}}), t.accent, 1.2f, 0.25f);
        p.Light(50, 75, 14, t.accent, 0.5f);
        break;
    case 3:
        p.Part(p.C(50, 74, 14), H(0xf4c542), 2.0f, 0.3f);
        p.Part(p.C(50, 74, 9), t.accent, 1.2f, 0.3f);
        p.Light(50, 74, 18, t.accent, 0.6f);
        break;
    default:
        // Two circles and a triangle melt into a heart. Its colours are fixed and the tier 4 halo
        // ignores the accent too, so the variant makes no difference to this necklace.
        p.Part(Shape::SmoothUnion(Shape::Union(p.C(43, 70, 9), p.C(57, 70, 9)), p.Poly({{34, 73}, {66, 73}, {50, 94}}), p.L(2)),
               H(0xff3b3b), 2.0f, 0.3f);
        p.Fill(p.Ring(50, 76, 22, 2.0f), A(H(0xf4c542), 0.9f));
        p.Light(50, 76, 24, H(0xff5a5a), 0.6f);
        Sparkle(p, 70, 62, 7);
        break;
    }
    p.Gloss(44, 70, 4, 3, 0.7f);
}

void RingIcon(const ArtPen& p, int tier, int variant) {
    const TierLook t = Tier(tier, variant);
    Aura(p, tier, t.accent);
    const C band = tier == 0 ? H(0xb07a45) : tier <= 2 ? H(0xd7e0ea) : H(0xf4c542);
    // The band is an outer ellipse with a smaller one cut out, so the hole stays unpainted. The
    // highlight reuses the shape to stay on the metal.
    const Shape ring = Shape::Subtract(p.E(50, 62, 30, 22), p.E(50, 62, 21, 13));
    p.Part(ring, band, 2.0f, 0.4f);
    p.Fill(Shape::Intersect(ring, p.B(50, 50, 30, 8)), A(Lt(band, 0.4f), 0.7f), Blend::Atop);
    if (tier == 0) {
        p.Part(p.B(50, 40, 8, 5, 2), Dk(band, 0.2f), 2.0f, 0.3f);
    } else {
        p.Part(p.Poly({{40, 44}, {60, 44}, {56, 36}, {44, 36}}), band, 1.5f, 0.2f);
        // The gem grows with the tier: g is 10.5 at tier 1 and 18 at tier 4. There it reaches from
        // y = 32 - 18 = 14 down to 32 + 0.6 * 18 = 42.8, always far enough to overlap the setting,
        // whose top edge is at 36.
        const float g = 8.0f + tier * 2.5f;
        p.Light(50, 32, g * 2.2f, t.accent, 0.5f);
        p.Part(p.Poly({{50, 32 - g}, {50 + g, 32}, {50, 32 + g * 0.6f}, {50 - g, 32}}), t.accent, 2.0f, 0.2f);
        p.Fill(p.Poly({{50, 32 - g}, {50 + g, 32}, {50, 32}}), A(Lt(t.accent, 0.5f), 0.8f), Blend::Atop);
        if (tier == 4) Sparkle(p, 70, 22, 7);
    }
}

// [SECTION] materials
void Scroll(const ArtPen& p, C ribbon) {
    const C paper = H(0xf3e2b3);
    p.Part(p.B(50, 52, 30, 24, 3), paper, 2.0f, 0.25f);
    for (int i = 0; i < 4; ++i) p.Fill(p.B(50, 38.0f + i * 8, 20, 1.2f), A(H(0xb48d58), 0.8f), Blend::Atop);
    // The two rolled ends come after the paper and its lines to cover the sheet's sides; the
    // ribbon and the seal then lie over everything.
    p.Part(p.K(20, 26, 20, 78, 8), Dk(paper, 0.12f), 2.0f, 0.3f);
    p.Part(p.K(80, 26, 80, 78, 8), Dk(paper, 0.12f), 2.0f, 0.3f);
    p.Part(p.B(50, 52, 34, 4), ribbon, 1.5f, 0.2f);
    p.Part(p.Poly({{44, 56}, {40, 72}, {47, 66}, {50, 74}, {53, 66}, {60, 72}, {56, 56}}), Dk(ribbon, 0.15f), 1.5f);
    p.Part(p.C(50, 52, 9), ribbon, 2.0f, 0.3f);
    p.Fill(p.Star(50, 52, 5, 5.5f, 2.3f), A(Lt(ribbon, 0.6f), 0.95f), Blend::Atop);
}

void Key(const ArtPen& p, C metal) {
    // The shaft starts at (40, 44), 12.8 units from the head's centre and so between its hole of 9
    // and its rim of 20. The head is painted after it to cover the joint.
    p.Part(p.K(40, 44, 82, 84, 5), metal, 2.0f, 0.3f);
    p.Part(p.B(76, 84, 5, 8, 1.5f, -45), metal, 2.0f, 0.3f);
    p.Part(p.B(66, 74, 4, 6, 1.5f, -45), metal, 2.0f, 0.3f);
    p.Part(Shape::Subtract(p.C(32, 34, 20), p.C(32, 34, 9)), metal, 2.0f, 0.35f);
    // Not blended Atop, unlike most inlays here: the star sits in the hole of the head, where
    // nothing may be painted yet and Atop would leave it out.
    p.Fill(p.Star(32, 34, 4, 5, 2), A(Lt(metal, 0.6f), 0.9f));
    p.Gloss(26, 22, 7, 3, 0.7f);
}

// [SECTION] runes
void RuneStone(const ArtPen& p, bool ability) {
    if (ability) {
        p.Light(50, 50, 50, H(0xb06cff), 0.35f);
        const Shape hex = p.Poly({{50, 4}, {90, 27}, {90, 73}, {50, 96}, {10, 73}, {10, 27}});
        p.Part(hex, H(0x4b2f7a), 3.0f, 0.35f);
        // The face starts 7 units inside the hexagon and the rim below takes the outer 5, which
        // leaves 2 units of the dark base as a line between them.
        p.Fill(Shape::Grow(hex, -p.L(7)), p.V(10, H(0x6a4bb0), 90, H(0x2e1c52)), Blend::Atop);
        p.Fill(Shape::Subtract(hex, Shape::Grow(hex, -p.L(5))), A(H(0xffd24a), 0.95f), Blend::Atop);
    } else {
        const Shape tile = p.B(50, 50, 42, 42, 16);
        p.Part(tile, H(0x3b4a6b), 3.0f, 0.35f);
        p.Fill(p.B(50, 50, 34, 34, 11), p.V(16, H(0x52648e), 84, H(0x2a3550)), Blend::Atop);
        p.Fill(Shape::Subtract(tile, p.B(50, 50, 38, 38, 13)), A(H(0x9fb7e6), 0.8f), Blend::Atop);
    }
    p.Gloss(30, 22, 14, 5, 0.35f);
}

// Glyph pieces, centred on (50, 50), about 60 design units across.
void GSword(const ArtPen& p, C c) {
    p.Part(p.Poly({{72, 22}, {78, 22}, {78, 28}, {42, 64}, {36, 58}}), H(0xeef2f7), 2.0f, 0.3f);
    p.Part(p.K(32, 54, 46, 68, 3), c, 1.5f, 0.2f);
    p.Part(p.K(34, 66, 26, 74, 3.2f), H(0x8d5a32), 1.5f);
    p.Part(p.C(24, 76, 4), c, 1.5f);
}
// The broken form cuts a zigzag strip, about 4 to 6 units wide, out of the shield. The stone
// behind shows through the crack, and the highlight of the whole shield is left out.
void GShield(const ArtPen& p, C c, bool broken = false) {
    const Shape s = p.Poly({{50, 20}, {76, 28}, {74, 52}, {50, 80}, {26, 52}, {24, 28}});
    if (broken) {
        p.Part(Shape::Subtract(s, p.Poly({{48, 16}, {56, 40}, {46, 52}, {54, 84}, {50, 84}, {40, 52}, {50, 40}, {44, 16}})), c);
    } else {
        p.Part(s, c);
        p.Fill(p.Poly({{50, 26}, {70, 32}, {68, 50}, {50, 72}}), A(Lt(c, 0.35f), 0.6f), Blend::Atop);
    }
}
void GHeart(const ArtPen& p, C c, float x = 50, float y = 50, float k = 1.0f) {
    // The nested pen scales the glyph about its own centre: design point 50 maps to x - 50k + 50k
    // = x. With x = 46 and k = 0.7 the origin is 11, and 11 + 35 gives 46 again. The flame and the
    // drop place themselves the same way.
    const ArtPen q(p.r, p.s * k, p.X(x - 50 * k), p.Y(y - 50 * k));
    q.Part(Shape::SmoothUnion(Shape::Union(q.C(38, 42, 14), q.C(62, 42, 14)), q.Poly({{25, 48}, {75, 48}, {50, 78}}), q.L(3)), c);
    q.Gloss(38, 36, 5, 3.5f, 0.75f);
}
// Unlike the other placed glyphs, dx is a shift from the icon's centre and not a position, and the
// height stays at 50. With dx = -12 and k = 0.8 the origin is -2 and the centre lands at x = 38.
void GBolt(const ArtPen& p, C c, float dx = 0, float k = 1.0f) {
    const ArtPen q(p.r, p.s * k, p.X(dx + 50 - 50 * k), p.Y(50 - 50 * k));
    const Shape b = q.Poly({{56, 14}, {34, 54}, {50, 54}, {42, 86}, {68, 44}, {52, 44}, {62, 14}});
    // An enlarged copy is added as light before the bolt itself, which covers it except for the
    // margin around the edge.
    q.Fill(Shape::Grow(b, q.L(5)), A(c, 0.45f), Blend::Add, 6);
    q.Part(b, c, 2.0f, 0.15f);
}
void GFlame(const ArtPen& p, C outer, C inner, float x = 50, float y = 50, float k = 1.0f) {
    const ArtPen q(p.r, p.s * k, p.X(x - 50 * k), p.Y(y - 50 * k));
    q.Light(50, 56, 30, outer, 0.5f);
    q.Part(q.Poly({{50, 14}, {62, 34}, {70, 28}, {74, 56}, {66, 76}, {50, 84}, {34, 76}, {26, 56}, {32, 36}, {40, 44}}), outer);
    q.Fill(q.Poly({{50, 40}, {60, 60}, {56, 76}, {50, 80}, {44, 76}, {40, 60}}), inner, Blend::Atop);
}
// The point (50, 50) of the drop lands on (x, y), but its round body is centred at 60, so the drop
// hangs somewhat below the given place.
void GDrop(const ArtPen& p, C c, float x, float y, float k) {
    const ArtPen q(p.r, p.s * k, p.X(x - 50 * k), p.Y(y - 50 * k));
    q.Part(Shape::SmoothUnion(q.C(50, 60, 18), q.Poly({{38, 52}, {50, 16}, {62, 52}}), q.L(4)), c);
    q.Gloss(44, 54, 4, 6, 0.7f, 10);
}
void GArrow(const ArtPen& p, float ax, float ay, float bx, float by, C c) {
    p.Part(p.K(ax, ay, bx, by, 2.2f), H(0xd9b27a), 1.5f, 0.1f);
    // (ux, uy) is the unit vector from tail to head and (-uy, ux) the one across it; the two ends
    // must differ, or the division has no valid result. For (50, 84) to (50, 22) it is (0, -1), so
    // the head's tip lies at y = 14, 8 units past the given end, and its corners at x = 57 and 43.
    const float dx = bx - ax, dy = by - ay, l = std::sqrt(dx * dx + dy * dy), ux = dx / l, uy = dy / l;
    p.Part(p.Poly({{bx + ux * 8, by + uy * 8}, {bx - uy * 7, by + ux * 7}, {bx + uy * 7, by - ux * 7}}), c, 1.5f, 0.2f);
    // The tail vane lies on one side of the shaft and sweeps back past its end. For the same
    // upward arrow its corners are (50, 84), (56, 90) and (50, 78).
    p.Part(p.Poly({{ax, ay}, {ax - uy * 6 - ux * 6, ay + ux * 6 - uy * 6}, {ax + ux * 6, ay + uy * 6}}), H(0xf2f2f2), 1.2f, 0.1f);
}
void GFeather(const ArtPen& p, C c) {
    const Shape vane = p.E(54, 46, 12, 30, 40);
    // Notches along both edges read as barbs at icon size.
    Shape cut = Shape::Union(p.B(40, 36, 9, 1.6f, 0.5f, 20), p.B(68, 56, 9, 1.6f, 0.5f, 20));
    cut = Shape::Union(cut, Shape::Union(p.B(46, 26, 7, 1.4f, 0.5f, 20), p.B(62, 68, 7, 1.4f, 0.5f, 20)));
    p.Part(Shape::Subtract(vane, cut), c, 2.0f, 0.3f);
    // The quill is not blended Atop, because it crosses the notches cut above and its lower end
    // has to stick out of the vane.
    p.Fill(p.K(72, 22, 32, 80, 1.1f), A(H(0x7fa6c0), 0.95f), Blend::Over);
    p.Fill(p.K(38, 72, 28, 86, 1.6f), H(0x8b93a7));
}

void GSkull(const ArtPen& p, C bone) {
    p.Part(Shape::SmoothUnion(p.C(50, 44, 24), p.B(50, 66, 14, 10, 5), p.L(4)), bone);
    p.Fill(p.E(40, 46, 7, 8), ArtKit::Ink(), Blend::Atop);
    p.Fill(p.E(60, 46, 7, 8), ArtKit::Ink(), Blend::Atop);
    p.Fill(p.Poly({{47, 60}, {50, 54}, {53, 60}}), ArtKit::Ink(), Blend::Atop);
    for (int i = 0; i < 4; ++i) p.Fill(p.B(42.0f + i * 5.3f, 70, 0.8f, 4), ArtKit::Ink(), Blend::Atop);
}
// y sets the height of the whole cloud, as all four lobes are placed relative to it.
void GCloud(const ArtPen& p, C c, float y = 38) {
    const Shape s = Shape::Union(Shape::Union(p.C(36, y + 4, 12), p.C(52, y - 4, 15)), Shape::Union(p.C(66, y + 4, 11), p.B(50, y + 10, 24, 6, 6)));
    p.Part(s, c);
}
// The points are given by n, the outer and inner radius by ro and ri. A copy at half of both radii
// brightens the core, and the glow reaches 10 units past the tips.
void GStar(const ArtPen& p, C c, int n, float ro, float ri) {
    p.Light(50, 50, ro + 10, c, 0.6f);
    p.Part(p.Star(50, 50, n, ro, ri), c, 2.0f, 0.2f);
    p.Fill(p.Star(50, 50, n, ro * 0.5f, ri * 0.5f), A(C(1, 1, 1), 0.8f), Blend::Atop);
}
}  // namespace

// ------------------------------------------------------------------------------------------ public painters

void IconArt::HelmetOn(const ArtPen& p, int tier, int variant) { Helmet(p, std::clamp(tier, 0, 4), variant); }

// Kinds 0 to 3 are head, body, bow and necklace; any other value gives a ring. The tier is clamped
// here for all painters below, whose switches treat 4 as the default case.
void IconArt::Equipment(Raster& r, int kind, int tier, int variant) {
    ArtPen p(r);
    tier = std::clamp(tier, 0, 4);
    switch (kind) {
    case 0: HeadIcon(p, tier, variant); break;
    case 1: BodyIcon(p, tier, variant); break;
    case 2: {
        const TierLook t = Tier(tier, variant);
        Aura(p, tier, t.accent);
        // The bow is painted into a raster of its own and laid over the halo, so CharacterArt::Bow
        // works on an empty picture of the same size. The early return skips the Finish at the end
        // for this kind.
        Raster bow(r.width(), r.height());
        CharacterArt::Bow(bow, tier, variant);
        r.Composite(bow);
        return;
    }
    case 3: NeckIcon(p, tier, variant); break;
    default: RingIcon(p, tier, variant); break;
    }
    ArtKit::Finish(r, 3.0f);
}

// Answers without painting. The list repeats the cases of Material and must change together with
// them.
bool IconArt::KnowsMaterial(int id) {
    switch (id) {
    case 1: case 2: case 3: case 200: case 10000: case 20000: case 30000: case 40000: case 50000: return true;
    default: return false;
    }
}

// Returns false for an unknown id before anything is painted, so the raster is left as it was.
bool IconArt::Material(Raster& r, int id) {
    ArtPen p(r);
    switch (id) {
    case 1: Scroll(p, H(0x35c46a)); break;
    case 2: Scroll(p, H(0xe5484d)); break;
    case 3: Scroll(p, H(0x3d8bfd)); break;
    case 200: {
        p.Light(50, 56, 46, H(0xb06cff), 0.55f);
        // Three crystals, each given by its middle x, base height, half width, height and colour.
        // The tall middle one comes last to stand in front: its tip is at 54 - 38 = 16, its
        // shoulders 12 lower at 28, its foot at 74. The ground ellipse painted afterwards hides
        // the flat feet.
        for (const auto& [x, y, w, hgt, c] : {std::tuple{30.0f, 62.0f, 10.0f, 26.0f, 0x8e5bd6u}, std::tuple{70.0f, 64.0f, 9.0f, 22.0f, 0x7d4cc4u},
                                              std::tuple{50.0f, 54.0f, 14.0f, 38.0f, 0xb57bffu}}) {
            const Shape s = p.Poly({{x - w, y + 20}, {x - w, y - hgt + 12}, {x, y - hgt}, {x + w, y - hgt + 12}, {x + w, y + 20}});
            p.Part(s, H(c), 2.0f, 0.3f);
            p.Fill(p.Poly({{x - w, y - hgt + 12}, {x, y - hgt}, {x, y + 20}, {x - w, y + 20}}), A(C(1, 1, 1), 0.3f), Blend::Atop);
        }
        p.Part(p.E(50, 80, 34, 7), H(0x6b5a78), 2.0f, 0.3f);
        Sparkle(p, 66, 30, 6);
        break;
    }
    case 10000: {
        const C gold = H(0xf4b400);
        // Listed from the bottom of the pile to the top, so that upper coins overlap lower ones.
        // Each is drawn twice, a darker ellipse 4 units lower serving as its edge.
        for (const auto& [x, y] : {std::pair{30.0f, 74.0f}, std::pair{70.0f, 74.0f}, std::pair{50.0f, 78.0f}, std::pair{40.0f, 62.0f},
                                   std::pair{62.0f, 62.0f}, std::pair{50.0f, 48.0f}}) {
            p.Part(p.E(x, y + 4, 18, 8), Dk(gold, 0.2f), 2.0f, 0.2f);
            p.Part(p.E(x, y, 18, 8), gold, 2.0f, 0.2f);
            p.Fill(p.E(x, y, 11, 4.5f), A(H(0xffe27a), 0.9f), Blend::Atop);
        }
        p.Part(p.C(66, 36, 14), gold, 2.0f, 0.35f);
        p.Fill(p.Star(66, 37, 5, 7, 3), A(H(0xc98a00), 0.9f), Blend::Atop);
        Sparkle(p, 30, 40, 7);
        break;
    }
    case 20000: {
        const C d = H(0x5fd0ff);
        p.Light(50, 50, 50, d, 0.45f);
        const Shape gem = p.Poly({{30, 24}, {70, 24}, {88, 42}, {50, 86}, {12, 42}});
        p.Part(gem, d, 2.5f, 0.2f);
        // The facets are tints over the base colour: a light crown, a lighter left side and a
        // darker right side. The middle below the crown keeps the base colour.
        p.Fill(p.Poly({{12, 42}, {88, 42}, {70, 24}, {30, 24}}), A(Lt(d, 0.45f), 0.85f), Blend::Atop);
        p.Fill(p.Poly({{30, 42}, {50, 86}, {12, 42}}), A(Lt(d, 0.2f), 0.8f), Blend::Atop);
        p.Fill(p.Poly({{70, 42}, {88, 42}, {50, 86}}), A(Dk(d, 0.35f), 0.8f), Blend::Atop);
        p.Fill(p.Poly({{40, 24}, {50, 42}, {60, 24}}), A(C(1, 1, 1), 0.5f), Blend::Atop);
        Sparkle(p, 28, 30, 8);
        break;
    }
    case 30000: Key(p, H(0xd7e0ea)); break;
    case 40000: Key(p, H(0xf4c542)); break;
    case 50000: {
        // The ticket is tilted by 12 degrees, so the notches at its ends follow the slope: 40
        // units from the middle is about 8 up or down, hence y = 58 on the left and 42 on the
        // right. The tear line is placed by the same rule, 14 units right and 3 higher.
        const Shape t = Shape::Subtract(p.B(50, 50, 40, 24, 5, -12), Shape::Union(p.C(10, 58, 8), p.C(90, 42, 8)));
        p.Part(t, H(0xff8a4c), 2.5f, 0.3f);
        p.Fill(Shape::Intersect(t, p.B(64, 47, 1.2f, 30, 0, -12)), A(C(1, 1, 1), 0.9f), Blend::Atop);
        p.Fill(p.Star(40, 52, 5, 12, 5, -12), A(H(0xfff1b8), 0.95f), Blend::Atop);
        p.Gloss(34, 38, 14, 4, 0.5f, -12);
        break;
    }
    default: return false;
    }
    ArtKit::Finish(r, 3.0f);
    return true;
}

// Has no notion of an unknown id: whatever is not 0 to 10 gets the drop with the plus sign from
// the default case.
void IconArt::StatRune(Raster& r, int id) {
    ArtPen p(r);
    RuneStone(p, false);
    switch (id) {
    case 0: GSword(p, H(0xffc83d)); break;
    case 1: GShield(p, H(0x5fa8ff)); break;
    case 2: GHeart(p, H(0xff4a6a)); break;
    case 3: GStar(p, H(0xc77dff), 4, 26, 8); break;
    case 4:
        p.Part(p.Poly({{32, 22}, {68, 22}, {54, 50}, {68, 78}, {32, 78}, {46, 50}}), H(0xbff0ff), 2.0f, 0.2f);
        p.Fill(p.Poly({{38, 74}, {62, 74}, {50, 60}}), H(0xffd447), Blend::Atop);
        // The wooden ends come after the glass and the sand to cover their straight edges.
        p.Part(p.B(50, 20, 22, 3, 1.5f), H(0x8d5a32), 1.5f);
        p.Part(p.B(50, 80, 22, 3, 1.5f), H(0x8d5a32), 1.5f);
        break;
    case 5: GShield(p, H(0xff8a4c), true); break;
    case 6:
        GFeather(p, H(0xeaf6ff));
        break;
    case 7:
        for (int i = 0; i < 3; ++i) {
            // Three chevrons at x = 30, 46 and 62, each a step lighter than the one before.
            const float x = 30.0f + i * 16;
            p.Part(p.Poly({{x, 28}, {x + 18, 50}, {x, 72}, {x - 6, 72}, {x + 10, 50}, {x - 6, 28}}), Lt(H(0x35c46a), i * 0.15f), 1.5f, 0.2f);
        }
        break;
    case 8:
        p.Part(p.Ring(50, 50, 22, 4), H(0xff4a4a), 2.0f, 0.1f);
        p.Part(p.C(50, 50, 6), H(0xff4a4a), 2.0f, 0.1f);
        for (const auto& b : {p.B(50, 22, 2.5f, 9), p.B(50, 78, 2.5f, 9), p.B(22, 50, 9, 2.5f), p.B(78, 50, 9, 2.5f)})
            p.Part(b, H(0xff4a4a), 1.5f, 0.1f);
        break;
    case 9: GStar(p, H(0xff6a3d), 8, 28, 13); break;
    case 10:
        GArrow(p, 24, 62, 70, 22, H(0xd7e0ea));
        GArrow(p, 32, 80, 78, 40, H(0xd7e0ea));
        break;
    default:
        GDrop(p, H(0xe5484d), 46, 52, 1.0f);
        p.Part(p.B(72, 30, 9, 3, 1), H(0x7dff6a), 1.5f, 0.1f);
        p.Part(p.B(72, 30, 3, 9, 1), H(0x7dff6a), 1.5f, 0.1f);
        break;
    }
    ArtKit::Finish(r, 3.0f);
}

// The drawn ability-rune icons are 1 to this; a rune of the data names one by its id or its "icon".
constexpr int kAbilityIcons = 24;

// Ids start at 1, so 0 and 25 are both refused. A new icon needs its case in AbilityRune and a
// higher kAbilityIcons: a case beyond the count is never reached, and a count without a case ends
// in that switch's default.
bool IconArt::KnowsAbilityRune(int id) { return id >= 1 && id <= kAbilityIcons; }

bool IconArt::AbilityRune(Raster& r, int id) {
    // Refuses unknown ids before the stone is painted, so a false from here leaves the raster
    // untouched.
    if (!KnowsAbilityRune(id)) return false;
    ArtPen p(r);
    RuneStone(p, true);
    const C bolt = H(0xffe14d), fire = H(0xff7a1a), red = H(0xe5484d), cyan = H(0x5fe0ff), white = H(0xf4f6fb);
    switch (id) {
    case 1: GFlame(p, red, H(0xffb02e)); break;
    case 2:
        GDrop(p, red, 36, 40, 0.6f);
        GDrop(p, red, 62, 46, 0.7f);
        GDrop(p, red, 46, 66, 0.55f);
        break;
    case 3:
        p.Part(p.B(50, 54, 26, 22, 5), white);
        p.Part(p.B(50, 30, 10, 4, 2), H(0x8b93a7), 1.5f);
        p.Fill(p.B(50, 54, 14, 4.5f), red, Blend::Atop);
        p.Fill(p.B(50, 54, 4.5f, 14), red, Blend::Atop);
        break;
    case 4:
        p.Part(p.Arc(50, 40, 24, 3, 100, 260), H(0xb33a4a), 2.0f, 0.1f);
        p.Part(p.Poly({{34, 50}, {42, 50}, {38, 74}}), white, 2.0f, 0.2f);
        p.Part(p.Poly({{58, 50}, {66, 50}, {62, 74}}), white, 2.0f, 0.2f);
        // The drop's tip lies at 80 - 15 + 0.3 * 16 = 69.8, just above the right fang's point at
        // 74, so it seems to hang from it.
        GDrop(p, red, 62, 80, 0.3f);
        break;
    case 5:
        p.Part(p.B(46, 52, 20, 28, 5), H(0x3a4560));
        p.Part(p.B(46, 22, 8, 3, 1.5f), H(0x8b93a7), 1.5f);
        GBolt(p, bolt, -4, 0.7f);
        break;
    case 6:
        p.Light(50, 50, 36, H(0xb06cff), 0.8f);
        // Arcs of radius 12, 20 and 28, each covering 220 degrees and starting a third of a turn
        // after the last, so their gaps form a swirl around the dark core.
        for (int i = 0; i < 3; ++i) p.Fill(p.Arc(50, 50, 12.0f + i * 8, 2.5f, i * 120.0f, i * 120.0f + 220), A(H(0xe6c8ff), 0.95f));
        p.Fill(p.C(50, 50, 8), H(0x120a1f));
        break;
    case 7: GSkull(p, H(0xf3ead2)); break;
    case 8: GBolt(p, bolt); break;
    case 9:
        GFlame(p, fire, H(0xffe07a), 50, 54, 0.9f);
        break;
    case 10:
        GHeart(p, H(0xff4a6a), 46, 54, 0.7f);
        p.Part(p.Arc(50, 50, 30, 3, -40, 220), H(0x7dff6a), 1.5f, 0.1f);
        // The arrowhead sits at the arc's start: -40 degrees at radius 30 is about (31, 27).
        p.Part(p.Poly({{24, 30}, {36, 26}, {28, 40}}), H(0x7dff6a), 1.5f, 0.1f);
        break;
    case 11:
        GFeather(p, H(0xeaf6ff));
        break;
    case 12:
        GShield(p, cyan);
        p.Part(p.Arc(50, 50, 30, 2.5f, 200, 340), H(0xffd447), 1.5f, 0.1f);
        p.Part(p.Poly({{20, 70}, {16, 56}, {28, 60}}), H(0xffd447), 1.5f, 0.1f);
        break;
    case 13:
        GBolt(p, bolt, -12, 0.8f);
        GBolt(p, cyan, 12, 0.8f);
        break;
    case 14:
        p.Part(p.Poly({{50, 14}, {76, 44}, {60, 44}, {60, 84}, {40, 84}, {40, 44}, {24, 44}}), H(0xff8a4c));
        break;
    case 15:
        GArrow(p, 50, 84, 50, 22, white);
        GArrow(p, 40, 84, 22, 30, white);
        GArrow(p, 60, 84, 78, 30, white);
        break;
    case 16:
        p.Part(p.C(46, 56, 22), H(0x2b2f3a));
        p.Part(p.B(60, 32, 6, 5, 2, 35), H(0x8b93a7), 1.5f);
        p.Part(p.K(64, 28, 72, 18, 1.5f), H(0xd9b27a), 1.2f);
        p.Light(74, 16, 8, fire, 0.9f);
        p.Gloss(38, 46, 6, 4, 0.5f);
        break;
    case 17:
        p.Part(p.Sym(p.Poly({{44, 56}, {14, 34}, {18, 48}, {10, 50}, {22, 60}, {16, 66}, {38, 68}})), white);
        p.Part(p.Ring(50, 26, 12, 2.5f), H(0xffd447), 1.5f, 0.1f);
        p.Part(p.C(50, 60, 9), H(0xffd9b3));
        break;
    case 18:
        p.Light(50, 50, 40, H(0xffd447), 0.8f);
        for (int i = 0; i < 8; ++i) {
            const float a = i * 45.0f * 0.0174533f;
            // Eight rays from radius 18 to 32, starting outside the disc of radius 14 that is
            // painted last.
            p.Fill(p.K(50 + std::sin(a) * 18, 50 - std::cos(a) * 18, 50 + std::sin(a) * 32, 50 - std::cos(a) * 32, 2.5f), H(0xfff1b8));
        }
        p.Part(p.C(50, 50, 14), H(0xffd447), 2.0f, 0.2f);
        break;
    case 19:
        p.Light(50, 50, 34, cyan, 0.8f);
        p.Part(p.C(50, 50, 16), H(0x8fd3ff), 2.0f, 0.2f);
        for (int i = 0; i < 4; ++i) {
            const float a = (i * 90.0f + 20) * 0.0174533f;
            // Each spark leaves the ball's rim at radius 16 and ends at 30, turned 0.3 radians
            // further, which slants it like a spin.
            p.Fill(p.K(50 + std::sin(a) * 16, 50 - std::cos(a) * 16, 50 + std::sin(a + 0.3f) * 30, 50 - std::cos(a + 0.3f) * 30, 1.5f), bolt);
        }
        p.Gloss(44, 44, 5, 3, 0.8f);
        break;
    case 20:
        p.Part(p.Arc(50, 50, 24, 3, 40, 330), H(0xd9b27a), 1.5f, 0.1f);
        p.Part(p.Poly({{62, 20}, {76, 30}, {60, 36}}), white, 1.5f, 0.1f);
        p.Fill(p.C(50, 50, 7), H(0xffd9b3));
        break;
    case 21:
        p.Part(p.Ring(50, 50, 18, 4), red, 2.0f, 0.1f);
        GArrow(p, 18, 82, 80, 20, white);
        break;
    case 22:
        GCloud(p, H(0x8b93a7), 32);
        GBolt(p, bolt, -14, 0.5f);
        GBolt(p, bolt, 10, 0.55f);
        break;
    case 23:
        p.Part(p.Poly({{26, 78}, {34, 70}, {80, 26}, {70, 46}, {84, 48}, {62, 62}, {74, 74}, {44, 74}}), fire);
        p.Fill(p.Poly({{34, 72}, {64, 44}, {58, 62}, {44, 70}}), H(0xffe07a), Blend::Atop);
        p.Part(p.B(26, 78, 7, 5, 2, -45), H(0x8b93a7), 1.5f);
        break;
    case 24: {
        // This sword is drawn on a taller space, from y = 2 to about 222. At scale 0.3 and origin
        // (35, 13) that becomes roughly 13.6 to 79.6, with the middle line at 35 + 15 = 50.
        const ArtPen q(p.r, p.s * 0.3f, p.X(35), p.Y(13));
        q.Part(q.Poly({{50, 2}, {72, 44}, {66, 150}, {34, 150}, {28, 44}}), H(0xdfe6ee), 2.0f, 0.35f);
        q.Part(q.B(50, 156, 40, 8, 4), H(0xffc83d), 2.0f, 0.2f);
        q.Part(q.K(50, 168, 50, 222, 12), H(0x5a3a2a), 2.0f, 0.2f);
        break;
    }
    default: return false;  // KnowsAbilityRune and this switch go together
    }
    ArtKit::Finish(r, 3.0f);
    return true;
}
