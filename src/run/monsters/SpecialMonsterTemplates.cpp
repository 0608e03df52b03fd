/*
 * Builds the prefabs for the spitter, the healer and the brood mother of one dungeon, and the
 * weighted spawner list that carries them. Each builder turns the map's look into an index that
 * picks both the place name and the picture. The prefabs are recipes run later for every instance,
 * so their lambdas hold copies of what they need rather than references to the map.
 * RegisterSpitPool stands apart from the list: Spitter::SpawnAttack draws from the pool it
 * registers, so it has to run before a nest first spits.
 */
#include "run/monsters/SpecialMonsterTemplates.h"

#include "run/bosses/BossTemplates.h"
#include "run/bosses/BossTuning.h"
#include "run/bosses/BossAnimator.h"
#include "run/monsters/HealMonster.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterSpawner.h"
#include "run/monsters/MonsterTemplates.h"
#include "run/monsters/SpawnBoss.h"
#include "run/monsters/Spitter.h"
#include "run/monsters/ZoneTuning.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/Mapset.h"

#include <algorithm>
#include <array>

namespace {
// The position is the look number, which is also the suffix of the picture names, so reordering
// the names would part them from their pictures.
constexpr std::array<const char*, 5> kPlace{"숲", "사막", "얼음", "용암", "심연"};

// The dungeon's look (data/dungeons.json), which its pictures and place names follow.
int Stage(const Mapset& map) { return std::clamp(map.look, 0, static_cast<int>(kPlace.size()) - 1); }
}  // namespace

Prefab SpecialMonsterTemplates::Spitter(const Mapset& map) {
    const int d = Stage(map);
    MonsterKindDef def;
    def.name = std::string(kPlace[static_cast<size_t>(d)]) + " 토해내는 둥지";
    def.sprite = "Images/Monsters/Spitter_" + std::to_string(d);
    def.size = 1.7f;
    def.radius = 0.65f;
    // The nest stays where it is placed; only what it spits walks.
    def.speed = 0.0f;
    def.mass = 4.0f;
    // A waiting time in seconds between two spits, so a larger value makes the nest slower.
    def.attackSpeed = ZoneTuning::Get().spitterAttackSpeed;
    // The leading colons in the lambda are needed: inside this struct the plain name finds the
    // static function, not the monster class. The brood mother below needs them too.
    return MonsterTemplates::MakeTemplate(def, "Spitter." + std::to_string(d),
                                          [](GameObject& o) -> Monster* { return o.AddComponent<::Spitter>(); });
}

Prefab SpecialMonsterTemplates::Healer(const Mapset& map) {
    const int d = Stage(map);
    MonsterKindDef def;
    def.name = std::string(kPlace[static_cast<size_t>(d)]) + " 치유 주술사";
    def.sprite = "Images/Monsters/Healer_" + std::to_string(d);
    def.size = 1.5f;
    def.radius = 0.5f;
    const Prefab plain = MonsterTemplates::MakeTemplate(def, "Healer." + std::to_string(d));
    // Wraps the ordinary monster recipe: the plain body is built first, then the healing component
    // is added to the same object. The tuning is read at each build, so healers made later follow
    // a changed tuning.
    return Prefab{plain.name, [plain](GameObject& go) {
                      plain.build(go);
                      const ZoneTuning& t = ZoneTuning::Get();
                      auto* heal = go.AddComponent<HealMonster>();
                      heal->hit_Interval = t.healInterval;
                      heal->healAmount = t.healAmount;
                      heal->circle = true;
                      heal->radius = t.healRadius;
                  }};
}

Prefab SpecialMonsterTemplates::SpawnBoss(const Mapset& map) {
    const int d = Stage(map);
    const ZoneTuning& z = ZoneTuning::Get();
    // The counted minion is built from half the map's maxScore and the extra one from a quarter:
    // 500 and 250 for a maxScore of 1000.
    const Prefab mob = BossTemplates::MinionOf(map, z.broodMobKind, map.maxScore * 0.5f);
    const Prefab hidden = BossTemplates::MinionOf(map, z.broodHiddenKind, map.maxScore * 0.25f);
    const int count = z.broodSpawnCount;
    const int stage = map.stageId;  // its pace follows the dungeon's number, its pictures the look
    return Prefab{"SpawnBoss", [d, stage, mob, hidden, count](GameObject& go) {
                      go.tag = "Monster";
                      // The same layer that the death query of the boss searches, which is why
                      // that query has to skip the boss itself.
                      go.layer = LayerMask::NameToLayer("Monster");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite("Images/Bosses/Brood_" + std::to_string(d));
                      sr->SetSize({2.6f, 2.6f});
                      sr->sortingOrder = 2;
                      sr->material().EnableKeyword(Material::kTwist);
                      auto* rb = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
                      rb->SetSleepingAllowed(false);
                      // Bullets reach the boss as trigger contacts, the only way its
                      // OnTriggerEnter2D is called.
                      go.AddComponent<CircleCollider2D>(1.0f)->SetIsTrigger(true);
                      go.AddComponent<BossAnimator>();
                      auto* boss = go.AddComponent<::SpawnBoss>();
                      boss->displayName = std::string(kPlace[static_cast<size_t>(d)]) + " 군체 어미";
                      boss->bossName = "SpawnBoss";
                      boss->patternCool = 3.0f;
                      // Stage 3 adds 1.5 and every stage from 4 on adds 2, so the spiral's arrows,
                      // with a base speed of 7, fly at 9 at most.
                      boss->plusSpeed = 0.5f * static_cast<float>(std::clamp(stage, 0, 4));
                      boss->arrowImage = "Images/Projectiles/BossShot_" + std::to_string(d);
                      boss->spawnCount = count;
                      boss->spawnMob = mob;
                      boss->hiddenMob = hidden;
                  }};
}

void SpecialMonsterTemplates::RegisterSpitPool(const Mapset& map) {
    const int kind = std::clamp(ZoneTuning::Get().spitterKind, 0, 4);
    const Prefab& base = map.GetRandomMonster(kind);
    if (!base) return;
    // Wraps the map's own monster so that only the pooled copies carry returnToPool; the base
    // recipe stays as it is for other users. An empty base registers nothing.
    ObjectPool::Register("Monster", Prefab{"Monster", [base](GameObject& go) {
                                               base.build(go);
                                               if (auto* m = go.GetComponent<Monster>()) m->returnToPool = true;
                                           }});
}

// A template is repeated once per copy, so an even draw from the list follows the weights: the
// default table gives 11 entries, 3 of them Eazy. An entry with 0 copies or a kind not matched
// here adds nothing. The spitter nest is graded Normal and the healer camp Eazy.
std::vector<Prefab> SpecialMonsterTemplates::SpawnerList(const Mapset& map) {
    std::vector<Prefab> out;
    for (const ZoneTuning::Spawner& s : ZoneTuning::Get().spawners) {
        Prefab t;
        if (s.kind == "Eazy") t = MonsterSpawner::MakeTemplate(SpawnDifficult::Eazy);
        else if (s.kind == "Normal") t = MonsterSpawner::MakeTemplate(SpawnDifficult::Normal);
        else if (s.kind == "Hard") t = MonsterSpawner::MakeTemplate(SpawnDifficult::Hard);
        else if (s.kind == "Spitter") t = MonsterSpawner::MakeTemplate(SpawnDifficult::Normal, Spitter(map));
        else if (s.kind == "Healer") t = MonsterSpawner::MakeTemplate(SpawnDifficult::Eazy, Healer(map));
        else if (s.kind == "Brood") t = MonsterSpawner::MakeTemplate(SpawnDifficult::Boss, {}, SpawnBoss(map));
        for (int i = 0; i < s.copies && t; ++i) out.push_back(t);
    }
    return out;
}
