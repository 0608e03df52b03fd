#pragma once
// The templates of the monsters with behaviour of their own, for one dungeon, drawn in its look: the
// spitter (a nest that spits out monsters), the healer (a shaman carrying HealMonster) and the spawn boss
// (the brood mother); the spawner templates that carry them (a spitter nest, a healer camp, a brood lair);
// and the pool template behind the tag "Monster" that spitters spit. Values from data/zones.json.
//
// Where they come in: all three guard spawners of the zones (see docs/balance.md); the map's spawner list
// (SpawnerList) mixes them with the ordinary Eazy, Normal and Hard spawners.

#include "platform/core/GameObject.h"

#include <vector>

class Mapset;

struct SpecialMonsterTemplates {
    static Prefab Spitter(const Mapset& map);
    static Prefab Healer(const Mapset& map);
    static Prefab SpawnBoss(const Mapset& map);

    // Registers the pool tag "Monster" with the map's spat kind (replacing the last dungeon's).
    static void RegisterSpitPool(const Mapset& map);

    // The map's spawner templates as data/zones.json lists them, copies as weights.
    static std::vector<Prefab> SpawnerList(const Mapset& map);
};
