/*
 * Draws the lobby's menu icons, boxes and gift by name. Icon picks one branch from a chain of name
 * tests, and the branch lays its parts back to front through a pen over the raster, so a later
 * part covers an earlier one. The three treasure pictures share Box and differ in colours and lid.
 * Recognised names end in one finishing pass; an unknown name returns before it.
 */
#include "art/LobbyArt.h"

#include "art/ArtKit.h"

#include "art/ArtPen.h"

#include <cmath>

namespace {
using namespace ArtShorthand;

// A treasure box in `body` with bands and a lock in `trim`.
void Box(ArtPen& p, C body, C trim, bool open) {
    // The order of parts matters here. When open, the glow goes on before the tilted lid, so the
    // lid covers part of it. The bands come last and reach from y 37 to 87, which carries them
    // across the closed lid, whose lower edge is at 54.
    p.Part(p.B(50, 64, 38, 24, 5), body);
    if (open) {
        p.Light(50, 38, 34, H(0xffe9a0), 0.9f);
        p.Part(p.B(50, 30, 38, 10, 6, -14), body);
    } else {
        p.Part(p.B(50, 40, 38, 14, 10), body);
    }
    p.Part(p.B(24, 62, 5, 25), trim, 1.5f, 0.2f);
    p.Part(p.B(76, 62, 5, 25), trim, 1.5f, 0.2f);
    p.Part(p.B(50, 50, 9, 10, 3), trim, 1.5f, 0.2f);
    p.Fill(p.C(50, 49, 2.8f), ArtKit::Ink());
    p.Gloss(36, 36, 14, 4);
}
}  // namespace

// Names compare exactly, including case. A new icon needs a branch here and an entry in kNames,
// since nothing ties the two lists together.
bool LobbyArt::Icon(Raster& r, std::string_view name) {
    ArtPen p(r);
    if (name == "Shop") {
        p.Part(p.B(50, 62, 34, 26, 4), H(0xf1c27d));
        p.Part(p.Poly({{10, 40}, {90, 40}, {82, 22}, {18, 22}}), H(0xe5484d));
        for (int i = 0; i < 4; ++i) p.Fill(p.B(24.0f + i * 17.0f, 31, 4, 9), H(0xffffff, 0.85f));
        p.Part(p.B(50, 72, 10, 16, 2), H(0x8a5a3c));
        p.Fill(p.C(56, 72, 1.8f), H(0xffd34a));
    } else if (name == "Bag") {
        // A helmet: the equipment.
        p.Part(p.Arc(50, 58, 30, 4, -90, 90), H(0xb0bac9), 2.5f, 0.2f);
        p.Part(p.E(50, 54, 32, 30), H(0x9aa8bd));
        p.Part(p.B(50, 74, 34, 8, 4), H(0x7b879b));
        p.Fill(p.B(50, 58, 6, 16, 3), ArtKit::Ink());
        p.Part(p.Poly({{46, 24}, {54, 24}, {60, 8}, {40, 8}}), H(0xe5484d), 2.0f, 0.2f);
        p.Gloss(38, 40, 10, 5);
    } else if (name == "Battle") {
        p.Part(p.K(26, 78, 74, 22, 5), H(0xd9dee8));
        p.Part(p.K(22, 70, 34, 82, 4), H(0xf4b400));
        p.Part(p.K(74, 78, 26, 22, 5), H(0xd9dee8));
        p.Part(p.K(78, 70, 66, 82, 4), H(0xf4b400));
        // Both blades pass through (50, 50), the midpoint of their end points, so this disc covers
        // the crossing.
        p.Part(p.C(50, 50, 8), H(0xe5484d), 2.0f, 0.2f);
    } else if (name == "Versus") {
        p.Part(p.C(50, 50, 40), H(0x7b61ff));
        p.Fill(p.Poly({{22, 30}, {34, 30}, {42, 62}, {50, 30}, {62, 30}, {48, 72}, {36, 72}}), H(0xffffff));
        p.Fill(p.Poly({{62, 52}, {78, 52}, {78, 58}, {68, 58}, {68, 62}, {78, 62}, {78, 74}, {62, 74}, {62, 68},
                       {72, 68}, {72, 64}, {62, 64}}),
               H(0xffd34a));
    } else if (name == "Hammer") {
        p.Part(p.K(34, 84, 62, 40, 5), H(0x8a5a3c));
        p.Part(p.B(62, 30, 26, 12, 4, 35), H(0x9aa8bd));
        p.Gloss(56, 24, 10, 3, 0.6f, 35);
        p.Light(30, 76, 14, H(0xffb347), 0.6f);
    } else if (name == "Gear") {
        p.Part(p.Star(50, 50, 8, 44, 32), H(0xb0bac9), 2.5f, 0.25f);
        p.Part(p.C(50, 50, 28), H(0x8893a8));
        p.Fill(p.C(50, 50, 12), ArtKit::Ink());
        p.Gloss(40, 34, 12, 5);
    } else if (name == "SilverBox") {
        Box(p, H(0x8f9bb3), H(0xe8edf5), false);
    } else if (name == "GoldBox") {
        Box(p, H(0xc9793a), H(0xffd34a), false);
    } else if (name == "Chest") {
        Box(p, H(0xc9793a), H(0xffd34a), true);
    } else if (name == "Gift") {
        p.Part(p.B(50, 64, 34, 24, 4), H(0x4cc590));
        p.Part(p.B(50, 40, 38, 9, 3), H(0x3fae7d));
        // Painted after box and lid so the ribbon runs over both, from y 32 down to the box's
        // bottom edge at 88.
        p.Part(p.B(50, 60, 6, 28), H(0xe5484d), 1.5f, 0.2f);
        p.Part(p.E(38, 24, 12, 8, 30), H(0xe5484d), 2.0f, 0.2f);
        p.Part(p.E(62, 24, 12, 8, -30), H(0xe5484d), 2.0f, 0.2f);
    } else if (name == "AdPlay") {
        p.Part(p.B(50, 50, 42, 30, 10), H(0xffd34a));
        p.Fill(p.Poly({{40, 34}, {40, 66}, {66, 50}}), ArtKit::Ink());
    } else {
        return false;
    }
    ArtKit::Finish(r, 2.0f);
    return true;
}
