#pragma once
// The scripted bosses by name. Each boss class registers itself from its own file under kinds/ with the
// name of its section of data/bosses.json (which is also the name a dungeon gives as its "boss" in
// data/dungeons.json, and its picture "Images/Bosses/<name>"), its class name, the tuning it has where the
// file says nothing, and the builder of its object. BossTuning reads a section for every registered boss,
// BossTemplates builds the one a dungeon names: no other list of the bosses is kept.
//
// The kinds' files are linked whole (the build's `game_content`), so their registrations run while the
// program starts, before main; lookups come after that. Main thread only.
//
// A boss's file ends with its registration:
//     const bool kRegistered = BossKinds::Register({"Demon", "DemonBoss", Defaults(), &Make});

#include "run/bosses/BossTuning.h"
#include "platform/core/GameObject.h"

#include <map>
#include <string>

class Mapset;

struct BossKind {
    std::string name;            // section of bosses.json and picture name ("Demon")
    std::string className;       // the class, as reports name the boss ("DemonBoss")
    BossTuning::Boss defaults;   // its tuning where bosses.json is missing or says nothing (`name` is set here)
    // The boss of dungeon `map` tuned by `b`: a template that gives the object the common parts of every boss
    // (BossParts.h) and then the class's own. `map` gives the dungeon's look and monsters.
    Prefab (*make)(const BossTuning::Boss& b, const Mapset& map) = nullptr;
};

struct BossKinds {
    // Adds `kind`; true, so a file can keep the answer in a constant. A second kind of the same name, an
    // empty name or a missing builder is a programmer's error.
    static bool Register(BossKind kind);
    // The kind registered as `name`; null when there is none.
    static const BossKind* Find(const std::string& name);
    // Every registered kind by name (in name order, the same on every run).
    static const std::map<std::string, BossKind>& All();
};
