/*
 * Turns monsters.json into lists of monster kinds per dungeon, builds a prefab from a kind and
 * spawns monsters from such prefabs. Data runs from Dungeons(), which parses the file on first use
 * unless an override is set, through MakeTemplate to Spawn. PoolTag joins the two ways of
 * spawning: MonstersOf names its prefabs with the tag and RegisterPool registers under it, so
 * Spawn finds the pooled twin by name. Until RegisterPool has run, the same prefab is instantiated
 * directly. Unusable file data is logged, then skipped or replaced by defaults.
 */
#include "monsters/MonsterTemplates.h"

#include "bosses/ArrowTemplates.h"
#include "bosses/BossTuning.h"
#include "monsters/Monster.h"
#include "monsters/MonsterShooter.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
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
    // Contacts could otherwise turn the body, and the sprite and health bar would turn with it.
    body->SetFreezeRotation(true);
    o.AddComponent<CircleCollider2D>(def.radius);
}
}  // namespace

// [SECTION] Data ----------------------------------------------------------------------------------------------

namespace {
constexpr const char* kFile = "monsters.json";

// While this is set it wins over the file, and the file is not even read.
std::optional<std::vector<MonsterDungeonDef>> g_override;
// Copies per kind that Prewarm builds when its caller gives no count. FromJson sets it as a side
// effect, so it stays 0 until a file with "prewarm" has been parsed.
int g_prewarm = 0;

// Reads `key` into `out` when it is there and of the right kind; otherwise keeps the default and notes it.
template <class T>
void Read(const ordered_json& j, const char* key, T& out, std::string_view where, bool& bad) {
    // A missing key is normal and stays silent; a key of the wrong kind is logged.
    if (!j.contains(key)) return;
    const ordered_json& v = j[key];
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) {
            out = v.get<bool>();
            return;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        // An empty string counts as unusable, so a blank name or sprite path cannot replace the
        // default.
        if (v.is_string() && !v.get<std::string>().empty()) {
            out = v.get<std::string>();
            return;
        }
    } else {
        // Any JSON number is accepted and converted to T, so 2.7 read into an int becomes 2.
        if (v.is_number()) {
            out = v.get<T>();
            return;
        }
    }
    LogWarn("{}: {} \"{}\" is not usable; the default stays", kFile, where, key);
    bad = true;
}

// Reads field by field over a default kind, so one bad value costs that field and not the whole
// kind. `where` only labels the log lines.
MonsterKindDef ParseKind(const ordered_json& j, std::string_view where, bool& bad) {
    MonsterKindDef k;
    if (!j.is_object()) {
        LogWarn("{}: {} is not an object; a default kind takes its place", kFile, where);
        bad = true;
        return k;
    }
    Read(j, "name", k.name, where, bad);
    Read(j, "sprite", k.sprite, where, bad);
    Read(j, "size", k.size, where, bad);
    Read(j, "radius", k.radius, where, bad);
    Read(j, "speed", k.speed, where, bad);
    Read(j, "mass", k.mass, where, bad);
    Read(j, "attackSpeed", k.attackSpeed, where, bad);
    Read(j, "plusRadiusDisabled", k.plusRadiusDisabled, where, bad);
    Read(j, "nonDisabled", k.nonDisabled, where, bad);
    Read(j, "healthBar", k.healthBar, where, bad);
    Read(j, "shoots", k.shoots, where, bad);
    Read(j, "arrowImage", k.arrowImage, where, bad);
    // A body without size or mass cannot be pushed or hit; keep the defaults instead.
    if (!(k.size > 0)) k.size = MonsterKindDef{}.size;
    // Written as !(x > 0) rather than x <= 0, so that NaN would fall back to the default too.
    if (!(k.radius > 0)) k.radius = MonsterKindDef{}.radius;
    if (!(k.mass > 0)) k.mass = MonsterKindDef{}.mass;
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

std::vector<MonsterDungeonDef> MonsterTemplates::FromJson(std::string_view json) {
    // With exceptions switched off, malformed text gives a discarded value, which the next check
    // catches, instead of throwing.
    const ordered_json root = ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("dungeons") || !root["dungeons"].is_array()) {
        LogWarn("{}: no \"dungeons\" list; every dungeon uses default monsters", kFile);
        return DefaultDungeons();
    }
    // A negative number becomes 0. This runs after the check for the list, so a file without
    // "dungeons" leaves the old value in place.
    if (root.contains("prewarm") && root["prewarm"].is_number_integer())
        g_prewarm = std::max(0, root["prewarm"].get<int>());

    std::vector<MonsterDungeonDef> out;
    std::set<int> seen;
    bool bad = false;
    int index = 0;
    for (const ordered_json& dj : root["dungeons"]) {
        // The position counts skipped entries too, so the label in the log matches the place in
        // the file.
        const std::string where = "dungeon " + std::to_string(index++);
        MonsterDungeonDef d;
        if (!dj.is_object()) {
            LogWarn("{}: {} is not an object; skipped", kFile, where);
            continue;
        }
        // `index` has already moved on, hence the minus one: the third entry is "dungeon 2" and
        // gets stageId 2 unless it names its own.
        d.stageId = index - 1;
        Read(dj, "stageId", d.stageId, where, bad);
        // A default id can collide as well. If entry 0 says stageId 1 and entry 1 gives none,
        // entry 1 defaults to 1 and is skipped.
        if (!seen.insert(d.stageId).second) {
            LogWarn("{}: stageId {} appears twice; the later entry is skipped", kFile, d.stageId);
            continue;
        }
        Read(dj, "name", d.name, where, bad);
        if (dj.contains("monsters") && dj["monsters"].is_array()) {
            int k = 0;
            for (const ordered_json& kj : dj["monsters"])
                d.monsters.push_back(ParseKind(kj, where + " kind " + std::to_string(k++), bad));
        }
        if (static_cast<int>(d.monsters.size()) < kKindsPerDungeon) {
            // The unite and press waves index kinds 0 and 4: a short list would leave the waves empty.
            LogWarn("{}: {} has {} monster kinds, {} are needed; defaults fill the rest", kFile, where,
                    d.monsters.size(), kKindsPerDungeon);
            // Only appends default kinds at the end; the kinds already read keep their index, and
            // a longer list is not cut.
            d.monsters.resize(kKindsPerDungeon);
        }
        out.push_back(std::move(d));
    }
    if (out.empty()) return DefaultDungeons();
    return out;
}

// The file is loaded once, and the parsed list then lives as long as the program. A reference to
// the overriding list, however, does not survive the next Override with its elements intact, so
// fetch the list again after one.
const std::vector<MonsterDungeonDef>& MonsterTemplates::Dungeons() {
    if (g_override) return *g_override;
    static const std::vector<MonsterDungeonDef> loaded = [] {
        if (auto text = Assets::ReadText(kFile)) return FromJson(*text);
        LogWarn("{} is missing; every dungeon uses default monsters", kFile);
        return DefaultDungeons();
    }();
    return loaded;
}

// Pool templates registered earlier are not replaced by this, because RegisterPool skips tags that
// are already taken. Set the override before the pool is registered.
void MonsterTemplates::Override(std::vector<MonsterDungeonDef> dungeons) { g_override = std::move(dungeons); }

// [SECTION] Templates -----------------------------------------------------------------------------------------

std::string MonsterTemplates::PoolTag(int stageId, int kind) {
    // Stage 2, kind 4 gives "Monster.2.4". Registration, prewarming and spawning must all build
    // the tag here, or the pool lookup misses.
    return "Monster." + std::to_string(stageId) + "." + std::to_string(kind);
}

// Nothing is built here: the returned prefab holds a function that assembles the object later.
// `addMonster` lets a caller add its own Monster type; it must return a valid pointer, since the
// fields are written through it at once.
Prefab MonsterTemplates::MakeTemplate(const MonsterKindDef& def, std::string name,
                                      std::function<Monster*(GameObject&)> addMonster) {
    // `def` and `addMonster` are captured by copy, so the prefab can outlive the dungeon list it
    // was made from.
    return Prefab{std::move(name), [def, addMonster](GameObject& o) {
                      o.tag = "Monster";
                      // Resolves to layer 2 in the LayerMask table, the layer that targeting and
                      // damage queries look at.
                      o.layer = LayerMask::NameToLayer("Monster");
                      auto* sprite = o.AddComponent<SpriteRenderer>();
                      sprite->SetSprite(def.sprite);
                      // `size` is the longer side: the picture keeps its proportions.
                      if (const auto& pic = sprite->sprite()) {
                          const Vector2 w = pic->worldSize();
                          const float longer = std::max(w.x, w.y);
                          // A picture of 1.0 x 0.5 units with size 1.5 is scaled by 1.5 / 1.0 and
                          // becomes 1.5 x 0.75. A picture without extent is left alone, which
                          // avoids dividing by zero.
                          if (longer > 0) sprite->SetSize(w * (def.size / longer));
                      }
                      AddBody(o, def);
                      Monster* m = addMonster ? addMonster(o) : o.AddComponent<Monster>();
                      m->displayName = def.name;
                      m->templateSpeed = def.speed;
                      m->attackSpeed = def.attackSpeed;
                      m->plusRadiusDisabled = def.plusRadiusDisabled;
                      m->nonDisabled = def.nonDisabled;
                      if (def.shoots) {
                          m->arrow = ArrowTemplates::EnemyFire();
                          m->arrowImage = def.arrowImage;
                          // Tuning is read when an object is built, not when the template is made.
                          const BossTuning& t = BossTuning::Get();
                          auto* shooter = o.AddComponent<MonsterShooter>();
                          shooter->range = t.shooterRange;
                          shooter->windUp = t.shooterWindUp;
                      }
                      if (def.healthBar) {
                          GameObject* bar = GameObject::Create("HealthBar", &o.transform());
                          // The offset grows with the monster. At size 1.5 the bar sits 0.9 above
                          // the centre, while a picture 1.5 high reaches up to 0.75.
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

// The position in the result is the kind number, so callers can index it by kind.
std::vector<Prefab> MonsterTemplates::MonstersOf(int stageId) {
    const auto& all = Dungeons();
    const MonsterDungeonDef* d = nullptr;
    for (const auto& e : all)
        if (e.stageId == stageId) d = &e;
    if (!d) {
        LogWarn("{}: no dungeon {}; the first dungeon's monsters stand in", kFile, stageId);
        // The prefabs below then carry this dungeon's own id in their tags, not the requested one,
        // so they still match its pool entries. The list must not be empty here; the file loader
        // returns at least one dungeon.
        d = &all.front();
    }
    std::vector<Prefab> out;
    for (size_t k = 0; k < d->monsters.size(); ++k)
        out.push_back(MakeTemplate(d->monsters[k], PoolTag(d->stageId, static_cast<int>(k))));
    return out;
}

// Can be called repeatedly, as Prewarm does: tags that already have a template are passed over.
void MonsterTemplates::RegisterPool() {
    for (const auto& d : Dungeons()) {
        for (size_t k = 0; k < d.monsters.size(); ++k) {
            std::string tag = PoolTag(d.stageId, static_cast<int>(k));
            if (ObjectPool::HasTemplate(tag)) continue;
            Prefab plain = MakeTemplate(d.monsters[k], tag);
            // The pooled build wraps the plain one and adds returnToPool. A monster instantiated
            // directly from a MonstersOf prefab does not get that flag here.
            ObjectPool::Register(tag, Prefab{tag, [plain](GameObject& o) {
                                                 plain.build(o);
                                                 if (auto* m = o.GetComponent<Monster>()) m->returnToPool = true;
                                             }});
        }
    }
}

void MonsterTemplates::Prewarm(int stageId, int count) {
    Dungeons();  // reads "prewarm" with the file
    // A negative count asks for the file's number, which is why the dungeons are loaded first.
    if (count < 0) count = g_prewarm;
    RegisterPool();
    // Kinds beyond kKindsPerDungeon are registered but not built ahead.
    for (int k = 0; k < kKindsPerDungeon; ++k) {
        const std::string tag = PoolTag(stageId, k);
        // Taken all at once and only then handed back: getting and returning one at a time would hand the
        // same instance out again and build just one.
        std::vector<GameObject*> made;
        for (int i = ObjectPool::FreeCount(tag); i < count; ++i)
            if (GameObject* o = ObjectPool::Get(tag, {})) made.push_back(o);
        for (GameObject* o : made) o->SetActive(false);
    }
}

// Returns null for an empty prefab, when no object was obtained, or when the object has no
// Monster, so callers must check.
Monster* MonsterTemplates::Spawn(const Prefab& prefab, Vector2 position) {
    if (!prefab) {
        LogDebug("MonsterTemplates.Spawn Failed (an empty template)");
        return nullptr;
    }
    // The prefab's name decides: if the pool knows it, the pool's own template is used and the
    // build function passed in is ignored.
    GameObject* obj = ObjectPool::HasTemplate(prefab.name) ? ObjectPool::Get(prefab.name, position)
                                                           : GameObject::Instantiate(prefab, position);
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) {
        LogDebug("MonsterTemplates.Spawn Failed (the template \"{}\" has no Monster)", prefab.name);
        // The object already exists at this point; without this it would stay in the scene with
        // nobody holding it.
        if (obj) GameObject::Destroy(obj);
    }
    return m;
}
