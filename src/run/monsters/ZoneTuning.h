#pragma once
// Tuning values of the map's zones and what they hold, set by designers and only read by code: the tile
// size of a zone, the spawner box, which spawner templates the map hands out and how often, the reward
// boxes, the heal and forge items, and the special monsters (spitter, healer, spawn boss). They live in
// data/zones.json; every value has a default here, so a missing or partly broken file still gives a
// playable map (each problem is logged once, with file and key).

#include "equipment/DataProblem.h"

#include <string>
#include <vector>

struct ZoneTuning {
    // --- Zones ---
    float zoneWidth = 21.6f;   // the zone's trigger area, world units; also the grid the zones sit on
    float zoneHeight = 38.4f;
    int zoneBoxDrops = 1;      // itemDropNum of a zone's own reward box
    bool zoneBoxIsReal = true;  // a zone's own box holds equipment

    // --- Spawners ---
    float spawnerWidth = 8.0f;   // the spawner's box; the elite is led back beyond its width + 10
    float spawnerHeight = 8.0f;
    // One spawner template of the map: its grade and what it holds, and how many copies the map's list
    // carries (the list is drawn from uniformly, so copies are weights).
    struct Spawner {
        std::string kind = "Normal";  // Eazy, Normal, Hard (a map monster guards it), Spitter, Healer, Brood
        int copies = 1;
    };
    std::vector<Spawner> spawners;
    unsigned eliteTint = 0xffd27a;  // the elite's look (eliteMat): a warm gold over its colours
    // In the dungeons up to eliteDamageDungeons - 1 (the new player's), an elite made at run time t hits for
    // its full damage x lerp(eliteDamageStart, 1, t / eliteDamageRamp): the camps met in the first minutes
    // do not hit a starting kit ten times harder than the ring does.
    float eliteDamageStart = 1.0f;  // share of the full damage at 0 s (0 to 1)
    float eliteDamageRamp = 0.0f;   // seconds to the full damage (0: full from the start)
    int eliteDamageDungeons = 0;    // the first dungeons (by stageId) where the ramp holds
    // The share of an elite's full damage for an elite made at run time `t` in dungeon `stageId`.
    float EliteDamageShare(float t, int stageId) const;

    // --- Pickups ---
    int forgeScrolls = 1;  // upgrade scrolls one forge item gives

    // --- Special monsters ---
    float spitterAttackSpeed = 3.5f;  // seconds between spits
    int spitterKind = 1;              // map monster behind the pool tag "Monster" (what a spitter spits)
    int spitLimit = 40;               // spat monsters alive at once, over all spitters
    float healInterval = 3.0f;        // seconds between a healer's heals
    float healAmount = 25.0f;         // heal per monster = healAmount x the healer's damage
    float healRadius = 4.0f;
    int broodSpawnCount = 6;          // minions the spawn boss releases a cycle
    int broodMobKind = 1;             // map monster of the counted minions
    int broodHiddenKind = 0;          // map monster of the extra minions of phase 2 on

    ZoneTuning();

    // The values from data/zones.json, read on first use.
    static const ZoneTuning& Get();
    // Parses `json` over the defaults; every value refused also goes to `problems` when given.
    static ZoneTuning FromJson(const std::string& json, std::vector<DataProblem>* problems = nullptr);
    static constexpr const char* kFileName = "zones.json";
    static void Override(const ZoneTuning& tuning);
};
