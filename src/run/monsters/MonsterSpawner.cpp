/*
 * Makes a spawner's monster in Awake, links the two through bossMonster and mySpawner, and lets
 * the monster's death event decide what follows. An elite's death runs RandomReward and an
 * ordinary boss's ClearDungeon; both leave a box and start the delayed removal. isBossSet swaps
 * those handlers out, so it has to run after Awake has made the monster and before that monster
 * dies. RemoveSpawnerImmediately and OnDestroy each take a living monster along, while one that is
 * already dying is left alone.
 */
#include "run/monsters/MonsterSpawner.h"

#include "run/bosses/BossMonster.h"
#include "run/bosses/patterns/BasicBossPattern.h"
#include "run/monsters/EleteMovement.h"
#include "run/monsters/Monster.h"
#include "run/monsters/RewardBox.h"
#include "run/monsters/ZoneTuning.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/PlayerController.h"
#include "run/RunTally.h"
#include "run/StageController.h"

#include <cmath>

namespace {
// Unpacks 0xRRGGBB into channels from 0 to 1 with full opacity: 0xffd27a becomes about (1.0, 0.82,
// 0.48).
Color Tint(unsigned rgb) {
    return Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, 1.0f);
}
}  // namespace

// [SECTION] Creation ------------------------------------------------------------------------------------------

void MonsterSpawner::Awake() {
    colider = GetComponent<BoxCollider2D>();
    layer = LayerMask::GetMask("Spawner");
    // The fields read here are filled in by the template's build function after it adds this
    // component, so the spawner depends on Awake running once that function has finished.
    if (difficult == SpawnDifficult::Boss)
        SpawnBossMonster(bossPoint ? bossPoint.Get() : gameObject());
    else
        SpawnMonster();
}

void MonsterSpawner::Start() {
    if (isRealBoss) {
        // The stage boss's spawner is only where it came from: the arena's wall marks the fight.
        if (auto* mark = GetComponent<SpriteRenderer>()) mark->visible = false;
        // Returning here also skips the distance test below, so a stage boss's spawner stays even
        // when the player stands next to it.
        return;
    }
    const Vector2 d = PlayerController::Position() - transform().position();
    // Clears a spawner that starts too close to the player, with the monster Awake has made. An
    // offset of (12, 16) is exactly 20 long and stays; (12, 15) goes.
    if (PlayerController::instance && d.magnitude() < 20.0f) RemoveSpawnerImmediately();
}

void MonsterSpawner::OnDestroy() {
    // The spawner goes with everything under it: its monster too, unless that one is already dying.
    if (Monster* m = bossMonster.Get(); m && !m->isDie) m->RemoveObject();
}

// Worked through: dungeonDPS 100, maxScore 500 and a = 2 give b = 200, and 2.5 x 2 x 200 x 10 =
// 10000.
float MonsterSpawner::EliteStrength(float dungeonDPS, float maxScore, int a) {
    const float b = dungeonDPS + maxScore / 5.0f;
    return (0.5f * static_cast<float>(a) + 1.5f) * 2.0f * b * 10.0f;
}

void MonsterSpawner::SpawnMonster() {
    const int d = static_cast<int>(difficult);
    // a picks the map monster, unless eliteTemplate replaces it, and scales strength, defence and
    // damage, so one step of difficult moves them together.
    const int a = d + 1;
    const Mapset& map = StageController::RunMap();
    const Prefab& kind = eliteTemplate ? eliteTemplate : map.GetRandomMonster(a);
    if (!kind) {
        LogDebug("MonsterSpawner.SpawnMonster Failed (the map has no monster {})", a);
        return;
    }
    // Built on its own, not from the pool: an elite's changes (size, mass, look) must not outlive it.
    GameObject* obj = GameObject::Instantiate(kind, transform().position());
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) {
        if (obj) GameObject::Destroy(obj);
        return;
    }
    bossMonster = m;
    if (SpriteRenderer* r = m->render.Get()) r->color = Tint(eliteMat);
    if (obj->transform().childCount() > 0) obj->transform().GetChild(0)->gameObject()->SetActive(false);
    m->isBoss = true;
    m->SetScale(1.5f);

    StageController* stage = StageController::instance.Get();
    const float dps = stage ? stage->dungeonDPS : 0.0f;
    const float b = dps + map.maxScore / 5.0f;
    m->SetDifficult(EliteStrength(dps, map.maxScore, a));
    m->defence = 2.0f * b / 700.0f * static_cast<float>(a);
    // An empty arrow stops MonsterShooter::Update at its first test, so an elite of a shooting
    // kind does not fire aimed shots on top of its pattern.
    m->arrow = Prefab{};
    m->mySpawner = this;
    const float share = ZoneTuning::Get().EliteDamageShare(stage ? stage->timer : 0.0f, map.stageId);
    // Rounded towards zero: maxDam 40, a = 2 and share 1 give 26.67, stored as 26.
    m->damage = static_cast<int>(std::trunc(map.maxDam / 3.0f * static_cast<float>(a) * share));

    m->SetMovement(std::make_shared<EleteMovement>());
    // SetMovement comes first because these lines write to the movement it installs. Difficulty 3
    // gives speed 2.6.
    m->movement->speed = 0.2f * static_cast<float>(stage ? stage->difficulty : 1) + 2.0f;
    m->movement->radius = 8.0f;
    m->movement->SetMoving(false);
    m->isSleeping = true;

    m->MonsterDie.Add(this, &MonsterSpawner::RandomReward);
    m->SetMass(30.0f);

    auto pattern = std::make_shared<BasicBossPattern>();
    pattern->Initialize(*m);
    pattern->difficult = d;
    // Each hit calls AttackStart, and the shared pointer captured by the lambda keeps the pattern
    // alive after this function returns.
    m->GetDamaged.Add([pattern] { pattern->AttackStart(); });
    m->isKnuckBack = false;
}

void MonsterSpawner::SpawnBossMonster(GameObject* pos) {
    if (!bossTemplate) {
        LogDebug("MonsterSpawner.SpawnBossMonster Failed (no boss template)");
        return;
    }
    // The boss may appear at bossPoint, but its arena is centred on the spawner itself, so the two
    // positions can differ.
    const Vector2 at = pos ? pos->transform().position() : transform().position();
    GameObject* obj = GameObject::Instantiate(bossTemplate, at);
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) {
        if (obj) GameObject::Destroy(obj);
        return;
    }
    bossMonster = m;
    m->MonsterDie.Add(this, &MonsterSpawner::ClearDungeon);
    m->mySpawner = this;
    // A boss met on the map fights around its spawner.
    if (auto* boss = dynamic_cast<BossMonster*>(m)) boss->arenaCenter = transform().position();
}

void MonsterSpawner::isBossSet() {
    Monster* m = bossMonster.Get();
    if (!m) return;
    // SpawnMonster added the first handler or SpawnBossMonster the second, and removing both
    // covers either case. If one stayed, the death would still leave a box and remove the spawner.
    m->MonsterDie.Remove(this, &MonsterSpawner::RandomReward);
    m->MonsterDie.Remove(this, &MonsterSpawner::ClearDungeon);
    if (auto* boss = dynamic_cast<BossMonster*>(m)) {
        // A scripted boss raises onBossMonsterDie itself when it is the stage boss; ClearBoss as well would
        // raise it twice.
        boss->isStageBoss = true;
    } else {
        m->MonsterDie.Add(this, &MonsterSpawner::ClearBoss);
    }
}

// [SECTION] Deaths and removal --------------------------------------------------------------------------------

void MonsterSpawner::LeaveBox(Vector2 at, int drops) {
    if (!rewardObject) return;
    if (GameObject* box = GameObject::Instantiate(rewardObject, at))
        if (auto* r = box->GetComponent<RewardBox>()) r->SetReward(drops);
}

void MonsterSpawner::RandomReward(GameObject& pos) {
    LeaveBox(pos.transform().position(), static_cast<int>(difficult) + 1);
    ++RunTally::elitesKilled;
    StartCoroutine(RemoveSpawnerDelay());
    if (StageController* stage = StageController::instance.Get()) stage->AddTimer(10);
}

void MonsterSpawner::ClearDungeon(GameObject& pos) {
    LeaveBox(pos.transform().position(), static_cast<int>(difficult) + 1);
    StartCoroutine(RemoveSpawnerDelay());
}

void MonsterSpawner::ClearBoss(GameObject&) {
    if (StageController* stage = StageController::instance.Get()) stage->onBossMonsterDie.Invoke();
}

Routine MonsterSpawner::RemoveSpawnerDelay() {
    co_await WaitForSeconds(2.0f);
    RemoveSpawnerImmediately();
}

void MonsterSpawner::RemoveSpawnerImmediately() {
    // A direct removal during the two-second delay may be followed by the coroutine's own call;
    // the flag makes that second call do nothing.
    if (removing_) return;
    removing_ = true;
    if (Monster* m = bossMonster.Get(); m && !m->isDie) m->RemoveObject();
    GameObject::Destroy(gameObject());
}

int MonsterSpawner::CheckOtherSpawner() const {
    const Vector2 size = colider ? colider->size() : Vector2(1, 1);
    return static_cast<int>(Physics2D::OverlapBoxAll(transform().position(), size, LayerMask::GetMask("Spawner")).size());
}

void MonsterSpawner::MoveTo(Vector2 p) {
    // Taken before the spawner moves; afterwards the difference would be zero and the monster and
    // its arena would stay behind.
    const Vector2 step = p - transform().position();
    transform().SetPosition(p);
    if (Monster* m = bossMonster.Get()) {
        m->transform().SetPosition(m->transform().position() + step);
        if (auto* boss = dynamic_cast<BossMonster*>(m)) boss->arenaCenter += step;
    }
}

// [SECTION] Templates -----------------------------------------------------------------------------------------

Prefab MonsterSpawner::AsRealBoss(const Prefab& spawner) {
    // The wrapped build has to run first, since it adds the component that takes the flag.
    // `spawner` is captured by value, so the result can outlive the argument.
    return Prefab{spawner.name, [spawner](GameObject& go) {
                      spawner.build(go);
                      if (auto* s = go.GetComponent<MonsterSpawner>()) s->isRealBoss = true;
                  }};
}

Prefab MonsterSpawner::MakeTemplate(SpawnDifficult d, Prefab elite, Prefab boss) {
    return Prefab{"MonsterSpawner", [d, elite, boss](GameObject& go) {
                      const ZoneTuning& t = ZoneTuning::Get();
                      go.tag = "Spawner";
                      go.layer = LayerMask::NameToLayer("Spawner");
                      auto* mark = go.AddComponent<SpriteRenderer>();
                      mark->SetSprite(d == SpawnDifficult::Boss ? "Images/Zones/Lair" : "Images/Zones/Camp");
                      mark->sortingLayer = SpriteRenderer::kLayerBackground;
                      mark->sortingOrder = 10;
                      mark->SetSize({t.spawnerWidth * 0.8f, t.spawnerWidth * 0.8f});
                      go.AddComponent<BoxCollider2D>(Vector2(t.spawnerWidth, t.spawnerHeight))->SetIsTrigger(true);
                      GameObject* point = GameObject::Create("BossPoint", &go.transform());
                      auto* s = go.AddComponent<MonsterSpawner>();
                      s->difficult = d;
                      s->eliteTemplate = elite;
                      s->bossTemplate = boss;
                      s->bossPoint = point;
                      s->eliteMat = t.eliteTint;
                      s->rewardObject = RewardBox::MakeTemplate(false, 1);
                  }};
}
