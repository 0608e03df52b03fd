#pragma once
// The monster kinds of every dungeon as object templates. data/monsters.json lists five kinds per dungeon
// (index 0 the unite-wave kind, 4 the press-wave kind) with their Korean name, picture (a drawing, with an
// optional tint over it), size, body and pace; each becomes a Prefab named "Monster.<stageId>.<index>" and
// is registered with the object pool under that name, so spawners that go through Spawn reuse monsters
// instead of building new ones.
//
// Map sets carry these Prefabs (Mapset::monsters = MonsterTemplates::MonstersOf(stageId)); a Prefab that is
// not registered with the pool (a hand-made template in a test or a scripted boss) is simply instantiated.

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Monster;
struct DataProblem;

// One kind's values, as data/monsters.json gives them.
struct MonsterKindDef {
    std::string name = "몬스터";              // shown name
    std::string sprite = "Images/Monsters/Monster_0_0";  // picture path (SpriteFactory): its drawing
    Color tint = Color::white();  // multiplies the drawing: a recoloured kind is a tint over another's drawing
    float size = 1.0f;        // drawn size, world units
    float radius = 0.4f;      // body circle, world units
    float speed = 1.5f;       // the kind's own pace, units per second (spawners set their own)
    float mass = 1.0f;        // body mass
    float attackSpeed = 2.0f;  // seconds between shots of kinds that attack on their own
    float plusRadiusDisabled = 0.0f;
    bool nonDisabled = false;
    bool healthBar = false;   // a bar over the monster showing its health
    bool shoots = false;      // fires aimed shots from the pool "EnemyFire" (MonsterShooter)
    std::string arrowImage;   // picture of its shots
};

struct MonsterDungeonDef {
    int stageId = 0;
    std::string name;
    std::vector<MonsterKindDef> monsters;
};

class MonsterTemplates {
public:
    // Kinds per dungeon the game expects (the spawners index 0 and 4).
    static constexpr int kKindsPerDungeon = 5;
    static constexpr const char* kFileName = "monsters.json";

    // Reads data/monsters.json (once; later calls return the same). A missing or broken file, or a dungeon
    // with too few kinds, is logged once and filled with default kinds, so every dungeon has five.
    static const std::vector<MonsterDungeonDef>& Dungeons();
    // Parses `json`. Fields that are missing, malformed or out of their range take the defaults, and each
    // such problem goes to `problems` (file, entry, what is wrong), or to the log when that is null; every
    // dungeon comes back with five kinds.
    static std::vector<MonsterDungeonDef> FromJson(std::string_view json, std::vector<DataProblem>* problems = nullptr);
    // Tests and tools: replaces what Dungeons returns (and forgets templates already registered).
    static void Override(std::vector<MonsterDungeonDef> dungeons);

    // Registers every kind of every dungeon with the object pool (a tag already registered is left alone).
    static void RegisterPool();
    // Builds `count` inactive instances of each of `kinds` (a dungeon's Mapset::monsters, whatever dungeons
    // of monsters.json they come from) that the pool knows, ahead of need; a kind named twice is built once,
    // a template the pool does not know is left alone. A negative count takes "prewarm" from the file. Call
    // while the run screen is built: its scene owns them.
    static void Prewarm(const std::vector<Prefab>& kinds, int count = -1);
    // The five templates of dungeon `stageId`, in index order; the first dungeon's for an unknown id
    // (logged).
    static std::vector<Prefab> MonstersOf(int stageId);
    // The template of one kind, for building without the pool (pool name "Monster.<stage>.<kind>").
    // `addMonster`, when given, adds the kind's component instead of a plain Monster (a Spitter, a boss).
    static Prefab MakeTemplate(const MonsterKindDef& def, std::string name,
                               std::function<Monster*(GameObject&)> addMonster = {});
    static std::string PoolTag(int stageId, int kind);

    // A monster of kind `prefab` at `position`: from the pool when the pool knows the kind's name, built
    // from the Prefab otherwise. Null (logged) for an empty Prefab or one that builds no Monster.
    static Monster* Spawn(const Prefab& prefab, Vector2 position);
};
