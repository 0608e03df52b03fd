#pragma once
// Drawn scenery and interface art: the five dungeon floors (seamless tiles), the interface pieces (panels,
// buttons, slots, joystick, bars), the effect particles and skill pictures, and the magenta fallback.

#include <string_view>

class Raster;

struct SceneryArt {
    // A seamless tile: its right edge continues its left, its bottom its top.
    static void Floor(Raster& r, int dungeon);
    // False (nothing drawn) for unknown names. `arg` is the colour or rank suffix where the name takes one.
    static bool UI(Raster& r, std::string_view name, int arg);
    static bool Fx(Raster& r, std::string_view name);
    static void Missing(Raster& r);
};
