#pragma once
// Drawings of monster kinds beyond the five shipped bodies ("Images/Monsters/Monster_<dungeon>_<kind>"), by
// name: each registers itself from its own file under monsters/, and is then the picture
// "Images/Monsters/<name>_<palette>" for the palettes 0 to 4 (the dungeons' colour sets: forest, desert, ice,
// lava, abyss), resolved by GameArt::Resolve and listed in GameArt::CatalogPaths. A kind of
// data/monsters.json names it as its `sprite` (and may tint it): a new drawing is its one file.
//
// The drawings' files are linked whole (the build's `game_content`), so they register while the program
// starts, before main; lookups come after that. Main thread only.

#include <map>
#include <string>

struct ArtPen;

struct MonsterPictures {
    // Paints the monster in the pen's 100 x 100 design space in the colours of `palette` (0 to 4); the
    // outline and shading are added after (ArtKit::Finish), as for the shipped bodies.
    using Painter = void (*)(const ArtPen& p, int palette);

    // Adds the drawing `name`; true, so a file can keep the answer in a constant. A second drawing of the
    // same name, an empty name, a name with '_' (it ends the name in a path) or no painter is a programmer's
    // error.
    static bool Register(const std::string& name, Painter paint);
    // The drawing `name`; null when none registered.
    static Painter Find(const std::string& name);
    // Every registered drawing by name (in name order, the same on every run).
    static const std::map<std::string, Painter>& All();
};
