#pragma once
// The object templates of the boss fight, built from data/bosses.json (BossTuning) for one dungeon: the
// five scripted bosses (Demon, Magician, Missile, Stone, Thunder: the sections of bosses.json that a
// dungeon names as its "boss" in data/dungeons.json), each drawn in its dungeon's look, the Boss spawner
// that carries one, and the arena wall the boss stage places around the player.
//
// A boss is a kinematic body with a trigger circle on the "Monster" layer (it pushes nobody, so it cannot
// shove the player through the arena wall), its picture, a BossAnimator and the boss's class.

#include "platform/core/GameObject.h"

#include <string>
#include <vector>

class Mapset;

struct BossTemplates {
    // The boss `map.boss` with its shots in `map.look`; an unknown name takes the demon, dungeon 0's boss
    // (logged). `map` also gives the monsters the missile boss releases.
    static Prefab Boss(const Mapset& map);
    // A Boss spawner holding that boss.
    static Prefab BossSpawner(const Mapset& map);
    // Whether `boss` names one of the scripted bosses.
    static bool Knows(const std::string& boss);
    // Their names, in the order of bosses.json.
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
