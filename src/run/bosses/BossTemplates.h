#pragma once
// The object templates of the boss fight, built from data/bosses.json (BossTuning) for one dungeon: the
// scripted boss the dungeon names as its "boss" in data/dungeons.json (a boss registered in BossKinds under
// its section name, built by its own builder from the parts in BossParts), with its shots in the dungeon's
// look, the Boss spawner that carries one, and the arena wall the boss stage places around the player.

#include "platform/core/GameObject.h"

#include <string>
#include <vector>

class Mapset;

struct BossTemplates {
    // The boss `map.boss` with its shots in `map.look`; an unknown name takes the demon, dungeon 0's boss
    // (logged). `map` also gives the monsters the missile boss releases. Empty when the program has no
    // boss at all (logged).
    static Prefab Boss(const Mapset& map);
    // A Boss spawner holding that boss.
    static Prefab BossSpawner(const Mapset& map);
    // Whether `boss` names one of the registered bosses.
    static bool Knows(const std::string& boss);
    // Their names, in name order.
    static std::vector<std::string> Names();
    // The class name of the boss `boss` ("Demon" gives "DemonBoss"; an unknown name the demon's).
    static std::string BossClassName(const std::string& boss);
    // The wall around the arena: four blocks, "Wall" above and below, "SideWall" left and right, drawn in
    // the dungeon's look `look`; its centre is where it is placed.
    static Prefab RectWall(int look);
    // A map monster of kind `kind` built on its own with `health` as its template health (the minions
    // bosses release keep their template's values).
    static Prefab MinionOf(const Mapset& map, int kind, float health);
};
