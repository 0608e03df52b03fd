/*
 * Hands out spawner templates and places copies of them. Lookups return references, either into
 * the template lists or to one shared empty template, so callers test the result and never get a
 * null. The placing methods make that test themselves and return null when there is nothing to
 * copy.
 */
#include "run/MapGenerator.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
// A static object, so the reference returned for a failed lookup stays valid after the call.
const Prefab& NoTemplate() {
    static const Prefab none;
    return none;
}

const Prefab& RandomOf(const std::vector<Prefab>& list) {
    if (list.empty()) return NoTemplate();
    // The upper bound is exclusive: three entries give an index from 0 to 2.
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

GameObject* MapGenerator::GenerateMonsterZone(float x, float y) {
    if (!monsterZone) {
        if (!warnedEmpty_) LogWarn("MapGenerator: no monster-zone template; no zone placed");
        warnedEmpty_ = true;
        return nullptr;
    }
    return GameObject::Instantiate(monsterZone, {x, y});
}

GameObject* MapGenerator::GenerateBossMonsterSpawner(float x, float y) {
    const Prefab& t = GetRandomBossSpawner();
    if (!t) {
        if (!warnedEmpty_) LogWarn("MapGenerator: no boss-spawner template; no boss spawner placed");
        warnedEmpty_ = true;
        return nullptr;
    }
    return GameObject::Instantiate(t, {x, y});
}

// The reference points into `monsters`, so refilling or growing that list invalidates it.
const Prefab& MapGenerator::GetRandomSpawner() const { return RandomOf(monsters); }

const Prefab& MapGenerator::GetRandomSpawner(int id) const {
    if (id < 0 || id >= static_cast<int>(monsters.size())) {
        LogWarn("MapGenerator: no spawner template {} (it has {})", id, monsters.size());
        return NoTemplate();
    }
    return monsters[static_cast<size_t>(id)];
}

const Prefab& MapGenerator::GetRandomBossSpawner() const { return RandomOf(bossMonsters); }

void MapGenerator::Awake() { instance = this; }

void MapGenerator::OnDestroy() {
    // Clears the instance only if it is still this object, since a newer generator may have
    // replaced it in Awake.
    if (instance == this) instance.Reset();
}
