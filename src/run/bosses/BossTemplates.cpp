#include "run/bosses/BossTemplates.h"

#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossAnimator.h"
#include "run/bosses/BossTuning.h"
#include "run/bosses/DemonBoss.h"
#include "run/bosses/MagicianBoss.h"
#include "run/bosses/MissileBoss.h"
#include "run/bosses/StoneBoss.h"
#include "run/bosses/ThunderBoss.h"
#include "run/monsters/MonsterSpawner.h"
#include "run/monsters/MonsterWeapon.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Log.h"
#include "shell/Mapset.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<const char*, 5> kClasses{"DemonBoss", "MagicianBoss", "MissileBoss", "StoneBoss", "ThunderBoss"};

// The place of `boss` among the scripted bosses (their classes are in the same order); the demon's, 0, for
// a name that is none of them.
int IndexOf(const std::string& boss) {
    const auto& all = BossTuning::Get().bosses;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == boss) return static_cast<int>(i);
    return 0;
}

// Picture, body, trigger, layer and animator of every boss; the class's own parts come after.
template <class T>
T* AddBossParts(GameObject& go, const BossTuning::Boss& b, int index, int look) {
    go.tag = "Monster";
    go.layer = LayerMask::NameToLayer("Monster");
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetSprite("Images/Bosses/" + b.name);
    sr->SetSize({b.size, b.size});
    sr->sortingOrder = 2;
    sr->material().EnableKeyword(Material::kDistort);
    auto* rb = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    rb->SetSleepingAllowed(false);
    go.AddComponent<CircleCollider2D>(b.colliderRadius)->SetIsTrigger(true);
    go.AddComponent<BossAnimator>()->windUp = b.windUp;
    auto* boss = go.AddComponent<T>();
    boss->patternCool = b.patternCool;
    boss->plusSpeed = b.plusSpeed;
    boss->displayName = b.displayName;
    boss->bossName = kClasses[static_cast<size_t>(index)];
    boss->arrowImage = "Images/Projectiles/BossShot_" + std::to_string(look);
    // Skill sounds: barrage, heavy shot, minions, stepped row (the run's effects 39 to 42, data/audio.json).
    boss->skillClip = {39, 40, 41, 42};
    return boss;
}

// One demon weapon: a kinematic hit zone (MonsterWeapon) whose blade picture and box are turned 30 degrees,
// so the tip points at 120 degrees of the weapon's own angle (the design aims it with angle - 120).
MonsterWeapon* AddWeapon(Transform& parent, const char* name, Vector2 at, float rest, const char* sprite) {
    const BossTuning& t = BossTuning::Get();
    GameObject* w = GameObject::Create(name, &parent);
    w->layer = LayerMask::NameToLayer("EnemyShot");
    w->transform().SetLocalPosition(at);
    w->transform().SetLocalRotation(rest);
    w->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->SetSleepingAllowed(false);
    auto* weapon = w->AddComponent<MonsterWeapon>();
    GameObject* blade = GameObject::Create("Blade", &w->transform());
    blade->layer = w->layer;
    blade->transform().SetLocalRotation(30.0f);
    auto* sr = blade->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    // The hit box is a little slimmer than the picture, as players expect of a blade.
    sr->SetSize({t.weaponWidth * 2.2f, t.weaponLength});
    sr->sortingOrder = 3;
    blade->AddComponent<BoxCollider2D>(Vector2(t.weaponWidth, t.weaponLength * 0.9f))->SetIsTrigger(true);
    return weapon;
}
}  // namespace

std::string BossTemplates::BossClassName(const std::string& boss) { return kClasses[static_cast<size_t>(IndexOf(boss))]; }

bool BossTemplates::Knows(const std::string& boss) { return BossTuning::Get().Find(boss) != nullptr; }

std::vector<std::string> BossTemplates::Names() {
    std::vector<std::string> out;
    for (const auto& b : BossTuning::Get().bosses) out.push_back(b.name);
    return out;
}

Prefab BossTemplates::MinionOf(const Mapset& map, int kind, float health) {
    const Prefab& base = map.GetRandomMonster(std::clamp(kind, 0, 4));
    if (!base) return {};
    return Prefab{base.name + ".minion", [base, health](GameObject& go) {
                      base.build(go);
                      if (auto* m = go.GetComponent<Monster>()) m->SetHealth(health);
                  }};
}

Prefab BossTemplates::Boss(const Mapset& map) {
    if (!Knows(map.boss)) LogWarn("dungeon {}: no boss \"{}\"; the demon stands in", map.stageId, map.boss);
    const int index = IndexOf(map.boss);
    const int d = map.look;
    const BossTuning::Boss b = BossTuning::Get().bosses[static_cast<size_t>(index)];
    switch (index) {
    case 0:
        return Prefab{b.name, [b, index, d](GameObject& go) {
                          auto* boss = AddBossParts<DemonBoss>(go, b, index, d);
                          GameObject* weapons = GameObject::Create("Weapons", &go.transform());
                          boss->weapons = weapons;
                          boss->fork = AddWeapon(weapons->transform(), "Fork", {-2, 0}, -40.0f, "Images/Bosses/Fork");
                          boss->spear = AddWeapon(weapons->transform(), "Spear", {2, 0}, -37.0f, "Images/Bosses/Spear");
                      }};
    case 1:
        return Prefab{b.name, [b, index, d](GameObject& go) {
                          AddBossParts<MagicianBoss>(go, b, index, d)->stopArrow = ArrowTemplates::StopArrow();
                      }};
    case 2: {
        const float minionHealth = map.maxScore;
        std::array<Prefab, 4> minions{MinionOf(map, 0, minionHealth), MinionOf(map, 1, minionHealth),
                                      MinionOf(map, 2, minionHealth), MinionOf(map, 3, minionHealth)};
        return Prefab{b.name, [b, index, d, minions](GameObject& go) {
                          auto* boss = AddBossParts<MissileBoss>(go, b, index, d);
                          boss->SkillObject1 = ArrowTemplates::Missile();
                          boss->SkillObject2 = ArrowTemplates::Heavy();
                          boss->SkillObject4 = ArrowTemplates::Bomb();
                          boss->Monsters = minions;
                          boss->arrow = ArrowTemplates::BossFire();
                      }};
    }
    case 3:
        return Prefab{b.name, [b, index, d](GameObject& go) {
                          auto* boss = AddBossParts<StoneBoss>(go, b, index, d);
                          boss->arrow = ArrowTemplates::Stone();
                          boss->stoneTrans = GameObject::Create("Stones", &go.transform());
                          go.GetComponent<SpriteRenderer>()->material().EnableKeyword(Material::kTwist);
                      }};
    default:
        return Prefab{b.name, [b, index, d](GameObject& go) {
                          auto* boss = AddBossParts<ThunderBoss>(go, b, index, d);
                          boss->zigzagArrow = ArrowTemplates::ZigZag();
                          boss->splitArrow = ArrowTemplates::Split();
                      }};
    }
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
                          part->AddComponent<BoxCollider2D>(s.size);
                      }
                  }};
}
