#pragma once
// The run screen's source of monster spawners: the map's monster-spawner templates, its boss-spawner
// templates and the monster-zone template, handed out at random or by index and placed on request (the
// zones and the stage boss ask for them).
//
// One per run screen, reached through MapGenerator::instance (null off the run screen). The template lists
// are filled by the run screen when it builds the map; with none set every lookup gives an empty template
// (tests false) and placing one does nothing (logged once per kind).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <vector>

class MapGenerator : public Component {
public:
    static inline Ref<MapGenerator> instance;

    // --- Editor-set templates ---
    std::vector<Prefab> monsters;      // monster spawners of the map
    std::vector<Prefab> bossMonsters;  // boss spawners
    Prefab monsterZone;                // a monster zone

    // A copy of `monsterZone` at world (x, y); null when there is no zone template.
    GameObject* GenerateMonsterZone(float x, float y);
    // A copy of a random `bossMonsters` entry at world (x, y); null when there is none.
    GameObject* GenerateBossMonsterSpawner(float x, float y);
    // A random entry of `monsters` (or an empty template when there are none).
    const Prefab& GetRandomSpawner() const;
    // monsters[id]; an empty template when `id` is out of range (logged).
    const Prefab& GetRandomSpawner(int id) const;
    // A random entry of `bossMonsters` (or an empty template).
    const Prefab& GetRandomBossSpawner() const;

    void Awake() override;
    void OnDestroy() override;

private:
    mutable bool warnedEmpty_ = false;
};
