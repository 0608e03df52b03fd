/*
 * Turns the monster data into Prefabs and hands out monsters built from them. FromJson repairs
 * what it reads, so its callers get at least one dungeon and no dungeon with fewer than five
 * kinds; Dungeons caches that result. MakeTemplate wraps one kind in a build function, MonstersOf
 * collects a dungeon's prefabs, and RegisterPool registers the same builds under the same names.
 * That shared name is the link: Spawn looks it up to choose between the pool and a plain build,
 * and Prewarm to skip kinds the pool does not know.
 */
#include "run/monsters/MonsterTemplates.h"

#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossTuning.h"
#include "equipment/DataFields.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterShooter.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>

using nlohmann::ordered_json;

// [SECTION] Body glue -----------------------------------------------------------------------------------------

namespace {
// A dynamic body, so monsters shove each other and the player's dynamic body pushes them aside, with a
// solid circle that arrows and area queries on the "Monster" layer find.
void AddBody(GameObject& o, const MonsterKindDef& def) {
    auto* body = o.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body->SetMass(def.mass);
    body->SetFreezeRotation(true);
    o.AddComponent<CircleCollider2D>(def.radius);
}
}  // namespace

// [SECTION] Data ----------------------------------------------------------------------------------------------

namespace {
constexpr const char* kFile = MonsterTemplates::kFileName;

// While this holds a value, Dungeons returns it and does not read the file, so "prewarm" is not
// read then either.
std::optional<std::vector<MonsterDungeonDef>> g_override;
// Set by FromJson as a side effect; 0 until a parse supplies a value, and with 0 Prewarm builds
// nothing.
int g_prewarm = 0;

MonsterKindDef ParseKind(const ordered_json& j, const std::string& where, std::vector<DataProblem>* problems) {
    MonsterKindDef k;
    std::string shown;
    // The name joins the location before the reader is made, so a problem can point at dungeons[0]
    // monsters[2] "Bat" and not only at an index. The type is tested first because get would throw
    // on a value that is not a string.
    if (j.is_object() && j.contains("name") && j["name"].is_string()) shown = " \"" + j["name"].get<std::string>() + "\"";
    DataFields r(j, kFile, where + shown, problems);
    r.Text("name", k.name, true);
    // Picture names are checked only when a resolver is installed; without one they are accepted
    // as written. An unknown body picture falls back to the default one, whereas an unknown
    // arrowImage is emptied below.
    if (r.Text("sprite", k.sprite, true) && SpriteFactory::HasResolver() && !SpriteFactory::Knows(k.sprite)) {
        r.Problem("그림 \"" + k.sprite + "\"은(는) 게임에 없는 그림입니다");
        k.sprite = MonsterKindDef{}.sprite;
    }
    std::string tint;
    if (r.Text("tint", tint) && !Color::TryParseHex(tint, k.tint))
        r.Problem("\"tint\" \"" + tint + "\"은(는) \"#rrggbb\" 또는 \"#rrggbbaa\" 형식의 색이어야 합니다");
    // A body without size or mass cannot be pushed or hit.
    r.Float("size", k.size, DataRange::Positive(20), true);
    r.Float("radius", k.radius, DataRange::Positive(10), true);
    r.Float("speed", k.speed, DataRange::Between(0, 50), true);
    r.Float("mass", k.mass, DataRange::Positive(1e6), true);
    r.Float("attackSpeed", k.attackSpeed, DataRange::Positive(600));
    r.Float("plusRadiusDisabled", k.plusRadiusDisabled, DataRange::Between(0, 100));
    r.Bool("nonDisabled", k.nonDisabled);
    r.Bool("healthBar", k.healthBar);
    r.Bool("shoots", k.shoots);
    if (r.Text("arrowImage", k.arrowImage) && SpriteFactory::HasResolver() && !SpriteFactory::Knows(k.arrowImage)) {
        r.Problem("그림 \"" + k.arrowImage + "\"은(는) 게임에 없는 그림입니다");
        k.arrowImage.clear();
    }
    return k;
}

std::vector<MonsterDungeonDef> DefaultDungeons() {
    MonsterDungeonDef d;
    d.stageId = 0;
    d.name = "던전";
    d.monsters.resize(MonsterTemplates::kKindsPerDungeon);
    return {d};
}
}  // namespace

std::vector<MonsterDungeonDef> MonsterTemplates::FromJson(std::string_view json, std::vector<DataProblem>* problems) {
    // The false argument turns exceptions off: broken text comes back as a discarded value, which
    // the next test must catch before the root is used.
    const ordered_json root = ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("dungeons") || !root["dungeons"].is_array()) {
        DataFields::Report(problems, kFile, "(파일 전체)",
                           root.is_discarded() ? "JSON 형식이 아닙니다" : "\"dungeons\" 배열이 없습니다");
        return DefaultDungeons();
    }
    DataFields top(root, kFile, "(파일 전체)", problems);
    // Read into a local so that g_prewarm changes only when Int reports success; otherwise the
    // earlier value stands.
    int prewarm = g_prewarm;
    if (top.Int("prewarm", prewarm, DataRange::Between(0, 1000))) g_prewarm = prewarm;

    std::vector<MonsterDungeonDef> out;
    std::set<int> seen;
    int index = 0;
    for (const ordered_json& dj : root["dungeons"]) {
        const std::string where = "dungeons[" + std::to_string(index++) + "]";
        DataFields r(dj, kFile, where, problems);
        if (!r.IsObject()) continue;
        MonsterDungeonDef d;
        // index has already moved on, so index - 1 is this entry's own position: the third entry
        // defaults to stageId 2.
        d.stageId = index - 1;
        r.Int("stageId", d.stageId, DataRange::Between(0, 999));
        // A defaulted id can clash too: if entry 0 says stageId 1 and entry 1 says nothing, both
        // are 1 and the second is dropped. Unique ids keep the pool tags distinct.
        if (!seen.insert(d.stageId).second) {
            r.Problem("stageId " + std::to_string(d.stageId) + "이(가) 두 번 있습니다; 뒤의 것은 쓰지 않습니다");
            continue;
        }
        r.Text("name", d.name);
        const ordered_json* list = r.Find("monsters");
        if (list && list->is_array()) {
            int k = 0;
            for (const ordered_json& kj : *list)
                d.monsters.push_back(ParseKind(kj, where + " monsters[" + std::to_string(k++) + "]", problems));
        } else {
            r.Problem("\"monsters\" 배열이 없습니다");
        }
        if (static_cast<int>(d.monsters.size()) < kKindsPerDungeon) {
            // The unite and press waves index kinds 0 and 4: a short list would leave the waves empty.
            r.Problem("몬스터 종류가 " + std::to_string(d.monsters.size()) + "개뿐입니다 (" +
                      std::to_string(kKindsPerDungeon) + "개가 필요합니다)");
            // Three listed kinds get two default ones appended; a list longer than five is kept
            // whole.
            d.monsters.resize(kKindsPerDungeon);
        }
        out.push_back(std::move(d));
    }
    if (out.empty()) {
        top.Problem("쓸 수 있는 던전이 하나도 없습니다");
        return DefaultDungeons();
    }
    return out;
}

const std::vector<MonsterDungeonDef>& MonsterTemplates::Dungeons() {
    if (g_override) return *g_override;
    static const std::vector<MonsterDungeonDef> loaded = [] {
        if (auto text = Assets::ReadText(kFile)) return FromJson(*text);
        LogWarn("{} is missing; every dungeon uses default monsters", kFile);
        return DefaultDungeons();
    }();
    return loaded;
}

void MonsterTemplates::Override(std::vector<MonsterDungeonDef> dungeons) { g_override = std::move(dungeons); }

// [SECTION] Templates -----------------------------------------------------------------------------------------

std::string MonsterTemplates::PoolTag(int stageId, int kind) {
    return "Monster." + std::to_string(stageId) + "." + std::to_string(kind);
}

Prefab MonsterTemplates::MakeTemplate(const MonsterKindDef& def, std::string name,
                                      std::function<Monster*(GameObject&)> addMonster) {
    // def and addMonster are captured by value, because the Prefab may be built long after the
    // caller's definition is gone.
    return Prefab{std::move(name), [def, addMonster](GameObject& o) {
                      o.tag = "Monster";
                      o.layer = LayerMask::NameToLayer("Monster");
                      auto* sprite = o.AddComponent<SpriteRenderer>();
                      sprite->SetSprite(def.sprite);
                      sprite->color = def.tint;
                      // `size` is the longer side: the picture keeps its proportions.
                      if (const auto& pic = sprite->sprite()) {
                          const Vector2 w = pic->worldSize();
                          const float longer = std::max(w.x, w.y);
                          // A 1 by 2 picture with size 1.5 gives a factor of 0.75 and is drawn
                          // 0.75 by 1.5. The test avoids dividing by the zero size of an empty
                          // picture.
                          if (longer > 0) sprite->SetSize(w * (def.size / longer));
                      }
                      AddBody(o, def);
                      // Sprite and body are already on the object, so addMonster can look them up.
                      // It must return a Monster, because the result is used without a null test.
                      Monster* m = addMonster ? addMonster(o) : o.AddComponent<Monster>();
                      m->displayName = def.name;
                      m->templateSpeed = def.speed;
                      m->attackSpeed = def.attackSpeed;
                      m->plusRadiusDisabled = def.plusRadiusDisabled;
                      m->nonDisabled = def.nonDisabled;
                      if (def.shoots) {
                          m->arrow = ArrowTemplates::EnemyFire();
                          m->arrowImage = def.arrowImage;
                          // Range and wind-up are copied from the tuning at build time, so a
                          // pooled instance keeps the values it was built with.
                          const BossTuning& t = BossTuning::Get();
                          auto* shooter = o.AddComponent<MonsterShooter>();
                          shooter->range = t.shooterRange;
                          shooter->windUp = t.shooterWindUp;
                      }
                      if (def.healthBar) {
                          GameObject* bar = GameObject::Create("HealthBar", &o.transform());
                          // For size 2 the bar sits at 1.2, while a picture centred on the object
                          // reaches at most 1.0 up, as size is its longer side.
                          bar->transform().SetLocalPosition({0.0f, def.size * 0.6f});
                          auto* fill = bar->AddComponent<SpriteRenderer>();
                          fill->SetSprite("Images/UI/BarFill");
                          fill->sortingLayer = SpriteRenderer::kLayerOverhead;
                          fill->SetSize({def.size, 0.12f});
                          fill->SetPivot({0.0f, 0.5f});
                          m->healthBar = bar;
                      }
                  }};
}

std::vector<Prefab> MonsterTemplates::MonstersOf(int stageId) {
    const auto& all = Dungeons();
    const MonsterDungeonDef* d = nullptr;
    for (const auto& e : all)
        if (e.stageId == stageId) d = &e;
    if (!d) {
        LogWarn("{}: no dungeon {}; the first dungeon's monsters stand in", kFile, stageId);
        d = &all.front();
    }
    std::vector<Prefab> out;
    for (size_t k = 0; k < d->monsters.size(); ++k)
        out.push_back(MakeTemplate(d->monsters[k], PoolTag(d->stageId, static_cast<int>(k))));
    return out;
}

void MonsterTemplates::RegisterPool() {
    for (const auto& d : Dungeons()) {
        for (size_t k = 0; k < d.monsters.size(); ++k) {
            std::string tag = PoolTag(d.stageId, static_cast<int>(k));
            if (ObjectPool::HasTemplate(tag)) continue;
            Prefab plain = MakeTemplate(d.monsters[k], tag);
            // The wrapper sets returnToPool on the pool's own builds. A Prefab from MonstersOf
            // that is instantiated directly, as for an elite, lacks it and does not get the flag
            // here.
            ObjectPool::Register(tag, Prefab{tag, [plain](GameObject& o) {
                                                 plain.build(o);
                                                 if (auto* m = o.GetComponent<Monster>()) m->returnToPool = true;
                                             }});
        }
    }
}

void MonsterTemplates::Prewarm(const std::vector<Prefab>& kinds, int count) {
    Dungeons();  // reads "prewarm" with the file
    if (count < 0) count = g_prewarm;
    RegisterPool();
    std::set<std::string> done;
    for (const Prefab& kind : kinds) {
        const std::string& tag = kind.name;
        if (!ObjectPool::HasTemplate(tag) || !done.insert(tag).second) continue;
        // Taken all at once and only then handed back: getting and returning one at a time would hand the
        // same instance out again and build just one.
        std::vector<GameObject*> made;
        for (int i = ObjectPool::FreeCount(tag); i < count; ++i)
            if (GameObject* o = ObjectPool::Get(tag, {})) made.push_back(o);
        for (GameObject* o : made) o->SetActive(false);
    }
}

Monster* MonsterTemplates::Spawn(const Prefab& prefab, Vector2 position) {
    if (!prefab) {
        LogDebug("MonsterTemplates.Spawn Failed (an empty template)");
        return nullptr;
    }
    // The choice rests on the name alone: a hand-made Prefab that carries a registered tag gets
    // the pool's build, not its own.
    GameObject* obj = ObjectPool::HasTemplate(prefab.name) ? ObjectPool::Get(prefab.name, position)
                                                           : GameObject::Instantiate(prefab, position);
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) {
        LogDebug("MonsterTemplates.Spawn Failed (the template \"{}\" has no Monster)", prefab.name);
        if (obj) GameObject::Destroy(obj);
    }
    return m;
}
