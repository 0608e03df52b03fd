/*
 * Turns a dungeon's Mapset into the templates of its boss fight: the boss, its spawner, its
 * minions and the arena walls. A boss name goes through KindOrStandIn to a registered kind, whose
 * builder receives the values BossTuning holds for it or else the kind's own defaults. The minion
 * and wall templates do their work in lambdas that run when the object is built.
 */
#include "run/bosses/BossTemplates.h"

#include "run/bosses/BossKinds.h"
#include "run/bosses/BossTuning.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterSpawner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Log.h"
#include "shell/Mapset.h"

#include <algorithm>

namespace {
// The boss that stands in for a name no boss registered: the demon, dungeon 0's boss, or, in a program
// built without it, the first by name.
constexpr const char* kStandIn = "Demon";

// The kind registered as `boss`, else the stand-in; null only when no boss is registered at all.
const BossKind* KindOrStandIn(const std::string& boss) {
    if (const BossKind* k = BossKinds::Find(boss)) return k;
    if (const BossKind* k = BossKinds::Find(kStandIn)) return k;
    // The map is sorted by name, so begin() is the first name and the choice does not depend on
    // the order of registration.
    const auto& all = BossKinds::All();
    return all.empty() ? nullptr : &all.begin()->second;
}
}  // namespace

std::string BossTemplates::BossClassName(const std::string& boss) {
    const BossKind* k = KindOrStandIn(boss);
    return k ? k->className : std::string();
}

bool BossTemplates::Knows(const std::string& boss) { return BossKinds::Find(boss) != nullptr; }

std::vector<std::string> BossTemplates::Names() {
    std::vector<std::string> out;
    for (const auto& [name, kind] : BossKinds::All()) out.push_back(name);
    return out;
}

Prefab BossTemplates::MinionOf(const Mapset& map, int kind, float health) {
    // kind is held to 0 to 4: 7 becomes 4 and -2 becomes 0.
    const Prefab& base = map.GetRandomMonster(std::clamp(kind, 0, 4));
    if (!base) return {};
    // The capture copies the template although base is a reference. Health is set after build so
    // that it replaces what the monster's own template gave.
    return Prefab{base.name + ".minion", [base, health](GameObject& go) {
                      base.build(go);
                      if (auto* m = go.GetComponent<Monster>()) m->SetHealth(health);
                  }};
}

Prefab BossTemplates::Boss(const Mapset& map) {
    const BossKind* kind = KindOrStandIn(map.boss);
    if (!kind) {
        LogError("dungeon {}: no boss is built into the game; the boss stage has none", map.stageId);
        return {};
    }
    if (kind->name != map.boss) LogWarn("dungeon {}: no boss \"{}\"; the {} stands in", map.stageId, map.boss, kind->name);
    const BossTuning::Boss* tuned = BossTuning::Get().Find(kind->name);
    return kind->make(tuned ? *tuned : kind->defaults, map);
}

Prefab BossTemplates::BossSpawner(const Mapset& map) {
    return MonsterSpawner::MakeTemplate(SpawnDifficult::Boss, {}, Boss(map));
}

Prefab BossTemplates::RectWall(int look) {
    const int d = look;
    return Prefab{"RectWall", [d](GameObject& go) {
                      const BossTuning& t = BossTuning::Get();
                      const float w = t.arenaWidth, h = t.arenaHeight, k = t.wallThickness;
                      struct Side {
                          const char* tag;
                          Vector2 at, size;
                      };
                      // With an arena of 20 by 10 and a thickness of 1, the upper wall is 22 by 1
                      // centred at y 5.5, so its inner face lies at 5; the side walls are 1 by 10
                      // at x -10.5 and 10.5. The inside keeps its full size, and the longer upper
                      // and lower walls close the corners.
                      const Side sides[4] = {
                          {"Wall", {0, h * 0.5f + k * 0.5f}, {w + 2 * k, k}},
                          {"Wall", {0, -h * 0.5f - k * 0.5f}, {w + 2 * k, k}},
                          {"SideWall", {-w * 0.5f - k * 0.5f, 0}, {k, h}},
                          {"SideWall", {w * 0.5f + k * 0.5f, 0}, {k, h}},
                      };
                      for (const Side& s : sides) {
                          GameObject* part = GameObject::Create(s.tag, &go.transform());
                          part->tag = s.tag;
                          part->layer = LayerMask::NameToLayer("Wall");
                          part->transform().SetLocalPosition(s.at);
                          auto* sr = part->AddComponent<SpriteRenderer>();
                          sr->SetSprite("Images/Arena/Wall_" + std::to_string(d));
                          sr->drawMode = SpriteRenderer::DrawMode::Tiled;
                          sr->SetSize(s.size);
                          sr->sortingLayer = SpriteRenderer::kLayerGround;
                          sr->sortingOrder = 20;
                          // The collider takes the same size as the tiled picture, so the wall
                          // blocks exactly where it is drawn.
                          part->AddComponent<BoxCollider2D>(s.size);
                      }
                  }};
}
