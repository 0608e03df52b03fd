#pragma once
// Drawn pictures of the ability runes' skills and of the trader's spot, beyond the effect pictures of
// SceneryArt (flame, black hole, explosion, electric ball, reflect, thunder strike) and the projectiles of
// CharacterArt (fire ball, knife). Paths "Images/Skills/<name>" (see GameArt.h).

#include <string_view>

class Raster;

struct SkillArt {
    // The names this painter knows, in the gallery's order.
    static constexpr std::string_view kNames[] = {"BleedMark", "Discharge", "Skull", "PierceArrow", "OrbitBlade",
                                                  "TradingSpot", "Rage"};
    // Pixel size of a picture; {0, 0} for an unknown name.
    static void Size(std::string_view name, int& w, int& h);
    // False (nothing drawn) for an unknown name.
    static bool Paint(Raster& r, std::string_view name);
};
