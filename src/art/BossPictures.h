#pragma once
// The pictures of the scripted bosses by name: each drawing registers itself from its own file under
// bosses/ with the name of its boss (the boss's section of data/bosses.json), and is then the picture
// "Images/Bosses/<name>" (GameArt::Resolve), listed in GameArt::CatalogPaths and shown in the gallery. The
// run's bosses (run/bosses/BossKinds) ask for that path; the art keeps no list of them.
//
// The drawings' files are linked whole (the build's `game_content`), so they register while the program
// starts, before main; lookups come after that. Main thread only.

#include <map>
#include <string>

struct ArtPen;

struct BossPictures {
    // Paints the boss in the pen's 100 x 100 design space (BossArt::Boss finishes the picture).
    using Painter = void (*)(const ArtPen& p);

    // Adds the drawing of the boss `name`; true, so a file can keep the answer in a constant. A second
    // drawing of the same name, an empty name or no painter is a programmer's error.
    static bool Register(const std::string& name, Painter paint);
    // The drawing of the boss `name`; null when none registered.
    static Painter Find(const std::string& name);
    // Every registered drawing by boss name (in name order, the same on every run).
    static const std::map<std::string, Painter>& All();
};
