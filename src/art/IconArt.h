#pragma once
// Drawn icons: equipment of five kinds in five tiers (the id varies the details), the helmet as worn on the
// archer's head, materials and run-item runes. Icons fill a square raster; they carry no frame (the UI's
// slot pictures give the rank colour).

class Raster;
struct ArtPen;

struct IconArt {
    // kind 0 head, 1 body, 2 weapon, 3 necklace, 4 ring; tier 0 (Trash) .. 4 (Legend).
    static void Equipment(Raster& r, int kind, int tier, int variant);
    // The helmet drawn over the archer's head in the head's design space.
    static void HelmetOn(const ArtPen& p, int tier, int variant);
    // False (nothing drawn) for ids the game has no material for.
    static bool Material(Raster& r, int id);
    static bool KnowsMaterial(int id);
    // Stat runes 0..11; ability-rune icons by number, 1 to the last drawn (a rune shows the icon of its id
    // or the one its data names). A number without a drawing draws nothing (false), so its path stays
    // unknown and the data check names the rune.
    static void StatRune(Raster& r, int id);
    static bool AbilityRune(Raster& r, int id);
    static bool KnowsAbilityRune(int id);
};
