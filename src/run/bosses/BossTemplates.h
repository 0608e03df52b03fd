#pragma once
// The object templates of the boss fight, built from data/bosses.json (BossTuning) for one dungeon: the
// five scripted bosses (dungeon 0 the demon, 1 the magician, 2 the missile boss, 3 the stone boss, 4 the
// thunder boss), each drawn in its dungeon's look, the Boss spawner that carries one, and the arena wall the
// boss stage places around the player.
//
// A boss is a kinematic body with a trigger circle on the "Monster" layer (it pushes nobody, so it cannot
// shove the player through the arena wall), its picture, a BossAnimator and the boss's class.

#include "platform/core/GameObject.h"

#include <string>

class Mapset;

struct BossTemplates {
    // The scripted boss of dungeon `stageId` (0..4; others take dungeon 0's). `map` gives the monsters the
    // missile boss releases.
    static Prefab Boss(int stageId, const Mapset& map);
    // A Boss spawner holding that boss.
    static Prefab BossSpawner(int stageId, const Mapset& map);
    // The class name of the boss of dungeon `stageId` ("DemonBoss" ...).
    static std::string BossClassName(int stageId);
    // The wall around the arena: four blocks, "Wall" above and below, "SideWall" left and right, drawn in
    // the dungeon's look; its centre is where it is placed.
    static Prefab RectWall(int stageId);
    // A map monster of kind `kind` built on its own with `health` as its template health (the minions
    // bosses release keep their template's values).
    static Prefab MinionOf(const Mapset& map, int kind, float health);
};
