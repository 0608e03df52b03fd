/*
 * Paints floor tiles, interface pieces and effect pictures into a raster whose size the caller has
 * chosen. A floor lays its ground colour first, then patches and details, placed by numbered noise
 * and stamped through Wrap so that the tile repeats without a seam. Interface pieces and effects
 * are stacks of shapes painted back to front, so the order of the fills is part of the picture.
 * Some measure from the raster's width and height in pixels, others draw through an ArtPen in
 * design units. UI and Fx answer false for a name they don't know, while Floor has a fallback for
 * every number.
 */
#include "SceneryArt.h"

#include "ArtPen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

// [SECTION] index
//   floors: stamping with wrap-around, the five dungeons
//   interface pieces
//   effect particles and skill pictures

namespace {
using namespace ArtShorthand;
// The first number picks a series and the second an item in it. Each kind of detail has its own
// series, so changing one kind leaves the others in place. Some stamps ask again for each of their
// nine copies, so the same pair must give the same value.
float N(uint32_t a, uint32_t b) { return ArtKit::Noise(a, b); }

// [SECTION] floors
// Paints `stamp` at (x, y) and at its copies one tile over in every direction, so details that cross an
// edge come back in on the other side.
void Wrap(Raster& r, float x, float y, const std::function<void(float, float)>& stamp) {
    // In a tile 256 wide a stamp at x = 5 is painted at -251, 5 and 261, and likewise in y. This
    // covers details that reach up to one whole tile from their point. A stamp must look the same
    // at every call: take its variation from the item's index, not from the position it is handed,
    // or the halves at opposite edges won't match.
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) stamp(x + i * w, y + j * h);
}

// Big soft patches of lighter and darker ground, so the floor is not a flat colour.
void Patches(Raster& r, uint32_t seed, int count, C light, C dark, float size) {
    // Each patch takes four noise values, i * 4 to i * 4 + 3, for place, width and flatness. With
    // size 70 and noise 0.5 both times, rx is 70 * 1.1 = 77 and ry is 77 * 0.75 = 57.75. Even
    // patches are light and odd ones dark.
    for (int i = 0; i < count; ++i) {
        const float x = N(seed, i * 4) * r.width(), y = N(seed, i * 4 + 1) * r.height();
        const float rx = size * (0.6f + N(seed, i * 4 + 2)), ry = rx * (0.5f + 0.5f * N(seed, i * 4 + 3));
        const C c = (i % 2 == 0) ? light : dark;
        Wrap(r, x, y, [&](float px, float py) { r.Fill(Shape::Ellipse(px, py, rx, ry, N(seed, i) * 180), c, Blend::Over, rx * 0.8f); });
    }
}

void Pebble(Raster& r, float x, float y, float rad, C c) {
    // The shadow lies 1.5 px right and 2 px down and goes first, so the stone covers all but its
    // lower right edge.
    r.Fill(Shape::Ellipse(x + 1.5f, y + 2.0f, rad, rad * 0.7f), A(H(0x000000), 0.25f), Blend::Over, 2);
    r.Fill(Shape::Ellipse(x, y, rad, rad * 0.72f), Paints::Vertical(y - rad, Lt(c, 0.25f), y + rad, Dk(c, 0.2f)));
}

void ForestFloor(Raster& r) {
    // The box reaches 2 px past the raster on each side. If it ended on the border, its smoothed
    // edge could leave the outer pixels thin and show as a line between tiles.
    r.Fill(Shape::Box(r.width() / 2.0f, r.height() / 2.0f, r.width() / 2.0f + 2, r.height() / 2.0f + 2), H(0x3e6a3a));
    Patches(r, 11, 14, A(H(0x4d7d45), 0.6f), A(H(0x30552f), 0.55f), 70);
    for (int i = 0; i < 60; ++i) {  // grass tufts
        const float x = N(21, i) * r.width(), y = N(22, i) * r.height();
        const C g = Lt(H(0x4f8a45), N(23, i) * 0.25f);
        Wrap(r, x, y, [&](float px, float py) {
            // Three blades from bases 3 px apart to tips 6 px apart, so the tuft spreads as it
            // rises.
            for (int k = -1; k <= 1; ++k)
                r.Fill(Shape::Capsule(px + k * 3.0f, py, px + k * 6.0f, py - 9.0f - N(24, i) * 5, 1.4f, 0.4f), g);
        });
    }
    for (int i = 0; i < 14; ++i) {  // flowers
        const float x = N(31, i) * r.width(), y = N(32, i) * r.height();
        const C petal = (i % 3 == 0) ? H(0xfff3a8) : (i % 3 == 1) ? H(0xffffff) : H(0xffa8d0);
        Wrap(r, x, y, [&](float px, float py) {
            for (int k = 0; k < 5; ++k) {
                // 1.2566 is a fifth of a full turn in radians; sine for x and minus cosine for y
                // put petal 0 straight up.
                const float a = k * 1.2566f;
                r.Fill(Shape::Circle(px + std::sin(a) * 3.5f, py - std::cos(a) * 3.5f, 2.6f), petal);
            }
            // Painted after the petals, to cover the gap and the overlaps in the middle.
            r.Fill(Shape::Circle(px, py, 2.0f), H(0xffc83d));
        });
    }
    for (int i = 0; i < 12; ++i) {
        const float x = N(41, i) * r.width(), y = N(42, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) { Pebble(r, px, py, 4 + N(43, i) * 6, H(0x8b8f86)); });
    }
}

void DesertFloor(Raster& r) {
    r.Fill(Shape::Box(r.width() / 2.0f, r.height() / 2.0f, r.width() / 2.0f + 2, r.height() / 2.0f + 2), H(0xc9a36b));
    Patches(r, 51, 12, A(H(0xd8b77f), 0.7f), A(H(0xb58d57), 0.5f), 80);
    for (int i = 0; i < 22; ++i) {  // ripples
        const float x = N(61, i) * r.width(), y = N(62, i) * r.height(), len = 40 + N(63, i) * 50;
        Wrap(r, x, y, [&](float px, float py) {
            // The arc's centre lies 40 px below the point and its radius is 40, so the ripple
            // passes through the point itself. The light line follows 2 px lower and makes the
            // dark one read as a ridge.
            r.Fill(Shape::Arc(px, py + 40, 40, 1.4f, -len * 0.5f, len * 0.5f), A(H(0xa57f4c), 0.55f), Blend::Over, 1.5f);
            r.Fill(Shape::Arc(px, py + 42, 40, 1.2f, -len * 0.5f, len * 0.5f), A(H(0xe7cc98), 0.6f), Blend::Over, 1.5f);
        });
    }
    for (int i = 0; i < 16; ++i) {
        const float x = N(71, i) * r.width(), y = N(72, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) { Pebble(r, px, py, 3 + N(73, i) * 7, H(0x9a7652)); });
    }
    for (int i = 0; i < 5; ++i) {  // dry shrubs
        const float x = N(81, i) * r.width(), y = N(82, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) {
            for (int k = 0; k < 5; ++k) {
                // The five twigs lean from -0.9 to 0.9 radians, with the middle one upright.
                const float a = (k - 2) * 0.45f;
                r.Fill(Shape::Capsule(px, py, px + std::sin(a) * 14, py - std::cos(a) * 14, 1.3f, 0.5f), H(0x7a5a36));
            }
        });
    }
}

void IceFloor(Raster& r) {
    r.Fill(Shape::Box(r.width() / 2.0f, r.height() / 2.0f, r.width() / 2.0f + 2, r.height() / 2.0f + 2), H(0x9fc2d8));
    Patches(r, 91, 12, A(H(0xcfe6f2), 0.75f), A(H(0x86aac4), 0.5f), 80);
    for (int i = 0; i < 10; ++i) {  // cracks
        // A crack is a walk: each of its four pieces starts where the last one ended, in a new
        // direction. x and y therefore have to change as the loop runs.
        float x = N(101, i) * r.width(), y = N(102, i) * r.height();
        for (int k = 0; k < 4; ++k) {
            // Eight noise numbers are set aside for each crack and four are used, so crack 1
            // starts at 8 and shares none with crack 0. More than eight pieces would run into the
            // next crack's numbers.
            const float a = N(103, i * 8 + k) * 6.283f, l = 14 + N(104, i * 8 + k) * 18;
            const float nx = x + std::cos(a) * l, ny = y + std::sin(a) * l;
            // A piece has two ends that must move together, so Wrap is started at 0, 0 and hands
            // back plain tile offsets to add to both.
            Wrap(r, 0, 0, [&](float ox, float oy) {
                r.Fill(Shape::Capsule(x + ox, y + oy, nx + ox, ny + oy, 1.1f, 0.5f), A(H(0x6f95b3), 0.8f));
                r.Fill(Shape::Capsule(x + ox + 1, y + oy + 1, nx + ox + 1, ny + oy + 1, 0.8f, 0.3f), A(H(0xeaf6ff), 0.7f));
            });
            x = nx;
            y = ny;
        }
    }
    for (int i = 0; i < 8; ++i) {  // small crystals
        const float x = N(111, i) * r.width(), y = N(112, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) {
            r.Fill(Shape::Polygon({{px - 5, py + 4}, {px, py - 12}, {px + 5, py + 4}}), H(0xe6fbff));
            // The right half is painted again in a darker tone, which gives the crystal a lit and
            // a shaded face.
            r.Fill(Shape::Polygon({{px, py - 12}, {px + 5, py + 4}, {px, py + 4}}), H(0xa9d8f0));
        });
    }
    for (int i = 0; i < 40; ++i) {  // glints
        const float x = N(121, i) * r.width(), y = N(122, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) { r.Fill(Shape::Circle(px, py, 1.2f), A(C(1, 1, 1), 0.8f)); });
    }
}

void LavaFloor(Raster& r) {
    r.Fill(Shape::Box(r.width() / 2.0f, r.height() / 2.0f, r.width() / 2.0f + 2, r.height() / 2.0f + 2), H(0x3a3035));
    Patches(r, 131, 14, A(H(0x4a3d42), 0.7f), A(H(0x2a2226), 0.6f), 70);
    for (int i = 0; i < 6; ++i) {  // glowing cracks
        float x = N(141, i) * r.width(), y = N(142, i) * r.height();
        for (int k = 0; k < 5; ++k) {
            const float a = N(143, i * 8 + k) * 6.283f, l = 16 + N(144, i * 8 + k) * 20;
            const float nx = x + std::cos(a) * l, ny = y + std::sin(a) * l;
            Wrap(r, 0, 0, [&](float ox, float oy) {
                // Three strokes along the same piece, from a wide faint glow to a thin bright
                // core; in another order the glow would dull the core.
                r.Fill(Shape::Capsule(x + ox, y + oy, nx + ox, ny + oy, 4.0f, 2.5f), A(H(0xff5a1a), 0.16f), Blend::Over, 5);
                r.Fill(Shape::Capsule(x + ox, y + oy, nx + ox, ny + oy, 1.5f, 0.8f), A(H(0xff8a2a), 0.85f));
                r.Fill(Shape::Capsule(x + ox, y + oy, nx + ox, ny + oy, 0.7f, 0.3f), H(0xffd27a));
            });
            x = nx;
            y = ny;
        }
    }
    for (int i = 0; i < 14; ++i) {
        const float x = N(151, i) * r.width(), y = N(152, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) { Pebble(r, px, py, 4 + N(153, i) * 7, H(0x4f4548)); });
    }
    for (int i = 0; i < 30; ++i) {  // embers
        const float x = N(161, i) * r.width(), y = N(162, i) * r.height();
        Wrap(r, x, y, [&](float px, float py) { r.Fill(Shape::Circle(px, py, 1.5f), A(H(0xffb35a), 0.8f), Blend::Over, 1.5f); });
    }
}

void AbyssFloor(Raster& r) {
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    r.Fill(Shape::Box(w / 2, h / 2, w / 2 + 2, h / 2 + 2), H(0x221c35));
    // Flagstones: 4 x 4 per tile so the joints line up at the edges.
    const int cols = 4, rows = 4;
    const float cw = w / cols, ch = h / rows;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Odd rows shift by half a stone. In a tile 256 wide a stone is 64 wide, so the last
            // one of an odd row is centred on 192 + 32 + 32 = 256, right on the edge, and Wrap
            // brings its other half in at the left. The number of rows must stay even, or two rows
            // with the same shift would meet where tiles join.
            const float off = (j % 2) * cw * 0.5f;
            const float cx = i * cw + cw * 0.5f + off, cy = j * ch + ch * 0.5f;
            const C stone = Lt(H(0x2f2747), N(171, j * 8 + i) * 0.12f);
            Wrap(r, cx, cy, [&](float px, float py) {
                // Each stone stops 3 px short of its cell on every side, so joints 6 px wide show
                // the ground colour.
                const Shape s = Shape::Box(px, py, cw * 0.5f - 3, ch * 0.5f - 3, 6);
                r.Fill(s, Paints::Vertical(py - ch * 0.5f, Lt(stone, 0.08f), py + ch * 0.5f, Dk(stone, 0.12f)));
            });
        }
    Patches(r, 181, 10, A(H(0x4a3a78), 0.35f), A(H(0x150f24), 0.45f), 80);
    for (int i = 0; i < 6; ++i) {  // faint runes in the stone
        const float x = N(191, i) * w, y = N(192, i) * h;
        Wrap(r, x, y, [&](float px, float py) {
            r.Fill(Shape::Circle(px, py, 20), Paints::Radial(px, py, 20, A(H(0x7d5cff), 0.35f), A(H(0x7d5cff), 0.0f)), Blend::Add);
            r.Fill(Shape::Ring(px, py, 11, 1.2f), A(H(0xa48cff), 0.7f));
            // One angle serves both strokes: (dx, dy) and (dy, -dx) are at right angles, so they
            // form a turned cross. Each arm is 7 px long and ends inside the ring of radius 11.
            const float a = N(193, i) * 3.14159f;
            const float dx = std::cos(a) * 7, dy = std::sin(a) * 7;
            r.Fill(Shape::Capsule(px - dx, py - dy, px + dx, py + dy, 1.2f), A(H(0xa48cff), 0.7f));
            r.Fill(Shape::Capsule(px + dy, py - dx, px - dy, py + dx, 1.2f), A(H(0xa48cff), 0.7f));
        });
    }
}

// [SECTION] interface pieces
C ButtonColor(int arg) {
    switch (arg) {
    case 1: return H(0x35c46a);
    case 2: return H(0xe5484d);
    case 3: return H(0xffb830);
    case 4: return H(0x8b93a7);
    // Zero and any number not listed give the blue button.
    default: return H(0x3d8bfd);
    }
}

// Ranks outside 0 to 5 take the nearest end: -1 gives the Common colour and 9 the Wonder colour.
C RankColor(int rank) {
    // The slot frame colours of the six ranks (Common white, Rare green, Epic blue, Unique purple,
    // Legend gold, Wonder); white is toned down a little so an empty frame does not glare.
    static const std::array<unsigned, 6> ranks{0xd8dde8, 0x0ab62b, 0x037afd, 0x7103d3, 0xffc000, 0xbaa03b};
    return H(ranks[static_cast<size_t>(std::clamp(rank, 0, 5))]);
}

void Panel(Raster& r, C top, C bottom, C rim, float radius) {
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    const Shape outer = Shape::Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius);
    r.Fill(outer, ArtKit::Ink());
    const Shape inner = Shape::Grow(outer, -3);
    r.Fill(inner, Paints::Vertical(0, top, h, bottom));
    r.Stroke(Shape::Grow(outer, -6), 2.0f, rim);
}
}  // namespace

void SceneryArt::Floor(Raster& r, int dungeon) {
    switch (dungeon) {
    case 0: ForestFloor(r); break;
    case 1: DesertFloor(r); break;
    case 2: IceFloor(r); break;
    case 3: LavaFloor(r); break;
    // Any number other than 0 to 3, negative ones included, gets the abyss.
    default: AbyssFloor(r); break;
    }
}

bool SceneryArt::UI(Raster& r, std::string_view name, int arg) {
    // Only Button, Slot and Potential read arg. Names must match exactly, capitals included.
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    ArtPen p(r);
    if (name == "Panel") {
        Panel(r, H(0x343b5e, 0.97f), H(0x232842, 0.97f), A(H(0x8f9bd6), 0.55f), 28);
    } else if (name == "PanelDark") {
        Panel(r, H(0x1b1f33, 0.95f), H(0x121526, 0.95f), A(H(0x5a6394), 0.5f), 28);
    } else if (name == "PanelLight") {
        Panel(r, H(0xfaf1dc), H(0xead9b4), A(H(0xb48d58), 0.8f), 28);
    } else if (name == "Button") {
        const C c = ButtonColor(arg);
        const Shape outer = Shape::Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 30);
        r.Fill(outer, ArtKit::Ink());
        // The dark lip under the face gives the button its depth. At a height of 100 the lip spans
        // 9 to 97 and the face, painted over it, 5 to 89, so 8 px of lip stay visible below.
        r.Fill(Shape::Box(w / 2, h / 2 + 3, w / 2 - 4, h / 2 - 6, 27), Dk(c, 0.45f));
        const Shape face = Shape::Box(w / 2, h / 2 - 3, w / 2 - 4, h / 2 - 8, 27);
        r.Fill(face, Paints::Vertical(8, Lt(c, 0.25f), h - 14, Dk(c, 0.08f)));
        // Cut to the face, so the shine can't spill over its rounded corners.
        r.Fill(Shape::Intersect(face, Shape::Box(w / 2, 22, w / 2 - 12, 10, 10)), A(C(1, 1, 1), 0.22f), Blend::Over, 3);
    } else if (name == "Slot") {
        const C rank = RankColor(arg);
        const Shape outer = Shape::Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 20);
        r.Fill(outer, ArtKit::Ink());
        r.Fill(Shape::Grow(outer, -3), Paints::Vertical(0, Lt(rank, 0.2f), h, Dk(rank, 0.3f)));
        const Shape well = Shape::Grow(outer, -10);
        r.Fill(well, Paints::Radial(w / 2, h * 0.4f, w * 0.7f, Dk(rank, 0.62f), Dk(rank, 0.82f)));
        // Unique and higher ranks get an extra glow in the well. This tests arg as given, while
        // the colour comes from the clamped rank, so 9 glows as 5 does.
        if (arg >= 3) r.Fill(Shape::Ring(w / 2, h / 2, w * 0.3f, w * 0.2f), A(rank, 0.18f), Blend::Atop, w * 0.2f);
        r.Fill(Shape::Intersect(Shape::Grow(outer, -3), Shape::Box(w / 2, 9, w / 2, 4)), A(C(1, 1, 1), 0.3f), Blend::Atop, 2);
    } else if (name == "JoystickBase") {
        r.Fill(Shape::Circle(w / 2, h / 2, w / 2 - 2), Paints::Radial(w / 2, h / 2, w / 2, H(0x000000, 0.12f), H(0x0a0a18, 0.38f)));
        r.Fill(Shape::Ring(w / 2, h / 2, w / 2 - 6, 3), H(0xffffff, 0.45f));
        for (int i = 0; i < 4; ++i) {
            // Four arrowheads a quarter turn apart, starting at the top. (ux, uy) points outwards
            // and (-uy, ux) across it. For i = 0 that is (0, -1), so the tip lies s above (cx, cy)
            // and the two back corners s to either side and 0.6 s below.
            const float a = i * 1.5708f, cx = w / 2 + std::sin(a) * w * 0.38f, cy = h / 2 - std::cos(a) * h * 0.38f;
            const float ux = std::sin(a), uy = -std::cos(a), s = w * 0.05f;
            r.Fill(Shape::Polygon({{cx + ux * s, cy + uy * s}, {cx - uy * s - ux * s * 0.6f, cy + ux * s - uy * s * 0.6f},
                                   {cx + uy * s - ux * s * 0.6f, cy - ux * s - uy * s * 0.6f}}),
                   H(0xffffff, 0.5f));
        }
    } else if (name == "JoystickKnob") {
        r.Fill(Shape::Circle(w / 2, h / 2 + 3, w / 2 - 4), H(0x000000, 0.25f), Blend::Over, 4);
        r.Fill(Shape::Circle(w / 2, h / 2, w / 2 - 6), Paints::Vertical(0, H(0xffffff, 0.95f), h, H(0xc8cde0, 0.9f)));
        r.Fill(Shape::Ring(w / 2, h / 2, w / 2 - 7, 2), H(0x8b93a7, 0.8f));
        ArtKit::Gloss(r, w * 0.38f, h * 0.32f, w * 0.16f, h * 0.08f, 0.8f);
    } else if (name == "BarFrame") {
        // The corner radius equals half the bar's height, so the ends are full half circles: at a
        // height of 40 both are 19.
        const Shape outer = Shape::Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1);
        r.Fill(outer, ArtKit::Ink());
        r.Fill(Shape::Grow(outer, -3), Paints::Vertical(0, H(0x11131f), h, H(0x262a40)));
        r.Stroke(Shape::Grow(outer, -1.5f), 1.5f, H(0x8f9bd6, 0.5f));
    } else if (name == "BarFill") {
        const Shape bar = Shape::Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1);
        r.Fill(bar, Paints::Vertical(0, H(0xffffff), h, H(0xd4d4d4)));
        r.Fill(Shape::Intersect(bar, Shape::Box(w / 2, h * 0.3f, w / 2, h * 0.16f)), A(C(1, 1, 1), 0.6f), Blend::Atop, 2);
    } else if (name == "White") {
        // The box is twice the raster's size, so even the border pixels are fully covered.
        r.Fill(Shape::Box(w / 2, h / 2, w, h), C(1, 1, 1));
    } else if (name == "Circle") {
        r.Fill(Shape::Circle(w / 2, h / 2, w / 2 - 1), C(1, 1, 1));
    } else if (name == "Close") {
        p.Part(p.C(50, 50, 44), H(0xe5484d), 3.0f, 0.3f);
        p.Fill(p.B(50, 50, 26, 6, 3, 45), C(1, 1, 1));
        p.Fill(p.B(50, 50, 26, 6, 3, -45), C(1, 1, 1));
    } else if (name == "Lock") {
        p.Part(p.Arc(50, 40, 20, 5, -90, 90), H(0xc9d1d9), 2.5f, 0.2f);
        p.Part(p.B(50, 64, 30, 24, 6), H(0xf4b400), 2.5f, 0.3f);
        p.Fill(p.C(50, 60, 6), ArtKit::Ink());
        p.Fill(p.B(50, 70, 2.5f, 7), ArtKit::Ink());
    } else if (name == "Potential") {
        // A potential tier's badge (1 Rare to 5 God): a cut gem in the tier's colour, a star gem from Legendery
        // up, with a glow behind the God tier's.
        static constexpr unsigned kTier[] = {0x3d8bff, 0x3d8bff, 0xa050e6, 0xf4b400, 0xff6a2a, 0xfff0a0};
        // Entry 0 of the table only lets the tier be its own index; the clamp never picks it, so 0
        // counts as Rare and 9 as God.
        const int t = std::clamp(arg, 1, 5);
        const C c = H(kTier[t]);
        if (t == 5) p.Light(50, 50, 50, H(0xffe680), 0.9f);
        // Tiers 1 to 3 are a diamond, 4 and 5 an eight-pointed star. The facet below makes the
        // same choice at about half the size, so both tests must change together.
        const Shape gem = t >= 4 ? p.Star(50, 50, 8, 44, 30, 22.5f) : p.Poly({{50, 6}, {92, 50}, {50, 94}, {8, 50}});
        p.Part(gem, c, 3.0f, 0.3f);
        // Facets: a lighter table in the middle, a shine at the top left.
        p.Fill(t >= 4 ? p.Star(50, 50, 8, 24, 16, 22.5f) : p.Poly({{50, 28}, {72, 50}, {50, 72}, {28, 50}}),
               A(Lt(c, 0.55f), 0.85f));
        p.Gloss(38, 34, 10, 5, 0.7f, -40.0f);
    } else if (name == "Arrow") {
        // Points right: a short shaft and a broad head, for "before -> after" rows.
        p.Part(p.Poly({{12, 40}, {50, 40}, {50, 20}, {88, 50}, {50, 80}, {50, 60}, {12, 60}}), H(0xffd24a), 3.0f, 0.3f);
    } else if (name == "Card") {
        Panel(r, H(0x2c2350), H(0x1a1533), A(H(0xffd24a), 0.85f), 30);
        // The dark square for the picture sits above the middle. On a card of 200 x 300 its centre
        // is at y = 108 and it spans 40 to 176.
        r.Fill(Shape::Box(w / 2, h * 0.36f, w * 0.34f, w * 0.34f, 24), A(H(0x000000), 0.25f));
    } else {
        return false;
    }
    // Only these four go through ArtKit::Finish. The other pieces bring their own borders or stay
    // plain, so a new icon that needs the finish has to be added to this list.
    if (name == "Close" || name == "Lock" || name == "Arrow" || name == "Potential") ArtKit::Finish(r, 2.0f);
    return true;
}

bool SceneryArt::Fx(Raster& r, std::string_view name) {
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    ArtPen p(r);
    const C white(1, 1, 1);
    if (name == "Glow") {
        r.Fill(Shape::Circle(w / 2, h / 2, w / 2), [&](float x, float y) {
            const float d = std::min(1.0f, std::hypot(x - w / 2, y - h / 2) / (w / 2));
            // Squaring makes the light drop quickly near the centre and fade gently into the rim:
            // halfway out it is 0.25.
            const float k = (1 - d) * (1 - d);
            return C(1, 1, 1, k);
        });
    } else if (name == "Spark") {
        r.Fill(Shape::Capsule(w / 2, h * 0.1f, w / 2, h * 0.9f, w * 0.45f, w * 0.12f), [&](float, float y) {
            // Brightest at 35 % of the height. At the capsule's ends it is 0.675 at 10 % and 0.285
            // at 90 %, so the spark has a head and a fading tail.
            return C(1, 1, 1, 1.0f - std::fabs(y / h - 0.35f) * 1.3f);
        }, Blend::Over, 3);
    } else if (name == "Smoke") {
        for (int i = 0; i < 5; ++i) {
            const float a = i * 1.2566f;
            // Five puffs around a middle one. Each is wider (0.24) than its distance from the
            // centre (0.16), so they merge into one cloud and reach out to 0.40 of the width.
            r.Fill(Shape::Circle(w / 2 + std::sin(a) * w * 0.16f, h / 2 - std::cos(a) * h * 0.16f, w * 0.24f), A(white, 0.55f), Blend::Over, w * 0.1f);
        }
        r.Fill(Shape::Circle(w / 2, h / 2, w * 0.28f), A(white, 0.6f), Blend::Over, w * 0.12f);
    } else if (name == "Star") {
        r.Fill(Shape::Circle(w / 2, h / 2, w / 2), Paints::Radial(w / 2, h / 2, w / 2, A(white, 0.6f), A(white, 0)));
        r.Fill(Shape::Star(w / 2, h / 2, 4, w * 0.48f, w * 0.09f), white);
    } else if (name == "Ring") {
        r.Fill(Shape::Ring(w / 2, h / 2, w * 0.42f, w * 0.05f), white, Blend::Over, w * 0.04f);
    } else if (name == "Plus") {
        r.Fill(Shape::Circle(w / 2, h / 2, w / 2), Paints::Radial(w / 2, h / 2, w / 2, A(white, 0.5f), A(white, 0)));
        r.Fill(Shape::Box(w / 2, h / 2, w * 0.32f, w * 0.11f, w * 0.05f), white);
        r.Fill(Shape::Box(w / 2, h / 2, w * 0.11f, w * 0.32f, w * 0.05f), white);
    } else if (name == "Beam") {
        r.Fill(Shape::Box(w / 2, h / 2, w, h / 2), [&](float, float y) {
            const float d = std::fabs(y / h - 0.5f) * 2.0f;
            // Depends on y alone, so the beam is even along its length. d is 0 on the middle line
            // and 1 at the top and bottom; halfway between, the value is 0.5 to the power 1.6,
            // about 0.33. The max keeps pow from a negative base, which gives NaN with such an
            // exponent.
            return C(1, 1, 1, std::pow(std::max(0.0f, 1.0f - d), 1.6f));
        });
    } else if (name == "Shadow") {
        r.Fill(Shape::Ellipse(w / 2, h / 2, w * 0.44f, h * 0.36f), A(H(0x000000), 0.35f), Blend::Over, h * 0.25f);
    } else if (name == "Flame") {
        p.Fill(p.Poly({{50, 4}, {64, 40}, {80, 60}, {80, 100}, {64, 140}, {50, 148}, {36, 140}, {20, 100}, {20, 60}, {36, 40}}),
               p.V(0, H(0xffe07a, 0.0f), 148, H(0xff5a1a, 0.95f)), Blend::Over, 8);
        p.Fill(p.Poly({{50, 40}, {62, 90}, {58, 130}, {50, 138}, {42, 130}, {38, 90}}), p.V(40, H(0xffffff, 0.0f), 138, H(0xfff1a8, 0.95f)),
               Blend::Over, 6);
    } else if (name == "BlackHole") {
        p.Fill(p.C(50, 50, 48), p.Rad(50, 50, 48, H(0x7d3cff, 0.7f), H(0x2a0f5a, 0.0f)));
        // Each arc is 7.5 wider, starts 95 degrees later and is 0.12 fainter than the one before,
        // which reads as a spiral. The smallest, at radius 16, clears the dark core of 13.
        for (int i = 0; i < 4; ++i)
            p.Fill(p.Arc(50, 50, 16.0f + i * 7.5f, 2.2f, i * 95.0f, i * 95.0f + 200), A(H(0xd6b8ff), 0.8f - i * 0.12f), Blend::Over, 2);
        p.Fill(p.C(50, 50, 13), H(0x07040d));
        p.Fill(p.Ring(50, 50, 13, 1.5f), H(0xe6c8ff));
    } else if (name == "Explosion") {
        p.Light(50, 50, 50, H(0xff8a2a), 1.0f);
        // The two stars have ten and nine points and different turns, so their spikes don't line
        // up and the burst looks ragged.
        p.Fill(p.Star(50, 50, 10, 44, 26, 8), H(0xff6a1a), Blend::Over, 3);
        p.Fill(p.Star(50, 50, 9, 32, 19, 20), H(0xffb02e), Blend::Over, 3);
        p.Fill(p.C(50, 50, 16), H(0xfff6c8), Blend::Over, 6);
    } else if (name == "ElectricBall") {
        p.Light(50, 50, 50, H(0x5fb8ff), 0.9f);
        p.Fill(p.C(50, 50, 24), p.Rad(44, 44, 26, H(0xeaf6ff), H(0x4a9bff)));
        for (int i = 0; i < 5; ++i) {
            const float a = i * 1.2566f + 0.3f;
            // Each bolt starts at 22, inside the ball's radius of 24, so no gap shows. It bends
            // one way out to 36 and back the other way to 46.
            const float x1 = 50 + std::sin(a) * 22, y1 = 50 - std::cos(a) * 22;
            const float x2 = 50 + std::sin(a + 0.35f) * 36, y2 = 50 - std::cos(a + 0.35f) * 36;
            const float x3 = 50 + std::sin(a - 0.1f) * 46, y3 = 50 - std::cos(a - 0.1f) * 46;
            p.Fill(p.K(x1, y1, x2, y2, 1.6f), H(0xfff36b));
            p.Fill(p.K(x2, y2, x3, y3, 1.2f), H(0xfff36b));
        }
    } else if (name == "Reflect") {
        p.Fill(p.C(50, 50, 46), p.Rad(50, 50, 46, H(0x5fe0ff, 0.0f), H(0x5fe0ff, 0.45f)));
        p.Fill(p.Ring(50, 50, 44, 2.5f), H(0xbff5ff, 0.9f), Blend::Over, 2);
        for (int i = 0; i < 6; ++i) {
            // Six sparkles 60 degrees apart, at 38 from the centre and so inside the rim at 44.
            const float a = i * 1.047f;
            p.Fill(p.Star(50 + std::sin(a) * 38, 50 - std::cos(a) * 38, 4, 4, 1.2f), H(0xffffff, 0.9f));
        }
    } else if (name == "GodGlow") {
        p.Fill(p.C(50, 50, 48), p.Rad(50, 50, 48, H(0xffe27a, 0.0f), H(0xffd447, 0.0f)));
        p.Fill(p.Ring(50, 50, 36, 12), p.Rad(50, 50, 48, H(0xfff1b8, 0.0f), H(0xffd447, 0.55f)), Blend::Over, 10);
        p.Fill(p.Ring(50, 50, 40, 1.5f), H(0xfff6c8, 0.9f), Blend::Over, 1.5f);
    } else if (name == "ThunderStrike") {
        // 100 x 500 design: a bolt falling from the sky onto its pivot at the bottom.
        const Shape bolt = p.Poly({{56, 0}, {72, 0}, {52, 140}, {74, 140}, {40, 300}, {64, 300}, {36, 500}, {44, 320}, {22, 320},
                                   {46, 160}, {26, 160}});
        // The same outline three times: grown for the halo, as it is for the bolt and shrunk for
        // the white core, so the three always match.
        p.Fill(Shape::Grow(bolt, p.L(12)), H(0x8fd3ff, 0.35f), Blend::Over, p.L(14));
        p.Fill(bolt, H(0xfff36b));
        p.Fill(Shape::Grow(bolt, -p.L(5)), H(0xffffff), Blend::Over, 2);
        p.Fill(p.E(40, 490, 40, 10), H(0xbfe6ff, 0.6f), Blend::Over, 6);
    } else {
        return false;
    }
    return true;
}

void SceneryArt::Missing(Raster& r) {
    // A quarter of the width: a raster of 64 x 64 gets a board of 4 x 4 cells of 16 px. Below 4 px
    // the division gives 0 and the loops would never advance, hence the minimum of 1.
    const int cell = std::max(1, r.width() / 4);
    for (int y = 0; y < r.height(); y += cell)
        for (int x = 0; x < r.width(); x += cell) {
            const bool odd = ((x / cell) + (y / cell)) % 2 == 1;
            r.Fill(Shape::Box(x + cell / 2.0f, y + cell / 2.0f, cell / 2.0f, cell / 2.0f), odd ? H(0x000000) : H(0xff00ff), Blend::Over, 0.01f);
        }
}
