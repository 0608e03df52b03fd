/*
 * Runs the boss's endless cycle of hiding and shooting. FirstSkill releases the brood and hides
 * the boss, and each counted minion's MonsterDie event leads to CheckAllMonsterDie. The last of
 * them brings the boss back and starts SecondShoot, which ends by calling FirstSkill again.
 * superArmor marks the hidden half of the cycle and mobCount decides when it ends.
 */
#include "run/monsters/SpawnBoss.h"

#include "run/monsters/BasicMovement.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"
#include "equipment/PlayerData.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <vector>

float SpawnBoss::Twist() const {
    const Material* m = BossMaterial();
    return m ? m->GetFloat(Material::kTwistAmount) : 0.0f;
}

// The keyword is switched on with each write, so the amount takes effect whatever state the
// material was in.
void SpawnBoss::SetTwist(float v) {
    if (Material* m = BossMaterial()) {
        m->EnableKeyword(Material::kTwist);
        m->SetFloat(Material::kTwistAmount, v);
    }
}

// Shared by counted and extra minions; it does not subscribe to their death, which is left to
// FirstSkill. At difficulty 5 a minion walks at 1.5 + 0.75 = 2.25, and without a stage difficulty
// counts as 1.
Monster* SpawnBoss::Release(const Prefab& kind) {
    if (!kind) return nullptr;
    // On the boss's point: the crowd separation parts bodies that stand on one another.
    GameObject* o = GameObject::Instantiate(kind, transform().position());
    Monster* m = o ? o->GetComponent<Monster>() : nullptr;
    if (!m) return nullptr;
    // Released without scaling: the minion keeps its template's values.
    StageController* stage = StageController::instance.Get();
    m->isSleeping = false;
    m->SetMovement(std::make_shared<BasicMovement>());
    m->movement->speed = 1.5f + 0.15f * static_cast<float>(stage ? stage->difficulty : 1);
    return m;
}

void SpawnBoss::FirstSkill() {
    for (int i = 0; i < spawnCount; ++i)
        if (Monster* m = Release(spawnMob)) m->MonsterDie.Add(this, &SpawnBoss::CheckAllMonsterDie);
    mobCount = spawnCount;
    MoveRandom();
    // No death handler is added to these, so killing them leaves mobCount alone. Phase 2 releases
    // two and phase 3 three.
    if (currentPhase > 1)
        for (int i = 0; i < currentPhase; ++i) Release(hiddenMob);
    superArmor = true;
}

void SpawnBoss::MoveRandom() {
    // Must be read before the shrink starts, since CheckAllMonsterDie grows the boss back to this
    // value. The volley and the pause after it give the regrowth its 0.5 s before the next hiding
    // reads the scale again.
    scale = transform().localScale().x;
    Tween::To([this] { return Twist(); }, [this](float v) { SetTwist(v); }, 1.5f, 0.5f).SetTarget(this).SetEase(Ease::Linear);
    DOScale(transform(), 0.0f, 0.5f).SetEase(Ease::Linear);
}

void SpawnBoss::CheckAllMonsterDie(GameObject&) {
    --mobCount;
    if (mobCount > 0) return;
    superArmor = false;
    transform().SetPosition(Arena(Random::Range(-4.5f, 4.5f), Random::Range(-4.0f, 8.0f)));
    Tween::To([this] { return Twist(); }, [this](float v) { SetTwist(v); }, 0.0f, 0.5f).SetTarget(this).SetEase(Ease::Linear);
    DOScale(transform(), scale, 0.5f).SetEase(Ease::Linear);
    SecondSkill();
}

void SpawnBoss::SecondSkill() {
    Fade({0, 0}, 1.0f);
    StartCoroutine(SecondShoot());
}

Routine SpawnBoss::SecondShoot() {
    WindUp(1.0f);
    co_await WaitForSeconds(1.0f);
    // 40 steps of 0.15 s make a volley of 6 s and 120 arrows. The base angle runs from 0 to 195
    // degrees, with the other two arms 120 and 240 ahead: step 10 fires at 50, 170 and 290.
    for (int k = 0; k < 40; ++k) {
        const float a = 5.0f * static_cast<float>(k);
        for (float r : {a, a + 120.0f, a + 240.0f}) ShootArrow(plusSpeed + 7.0f, r);
        co_await WaitForSeconds(0.15f);
    }
    co_await WaitForSeconds(patternCool);
    FirstSkill();
}

void SpawnBoss::OnTriggerEnter2D(Collider2D& other) {
    if (superArmor || !other.CompareTag("Bullet")) return;
    // The damage is the player's minimum attack power, whatever the bullet itself would deal.
    GetDamage(RunSeams::Data().minAttackPower, true);
    if (PlayerController* p = PlayerController::instance.Get()) p->onHitEnemy.Invoke(*this);
}

void SpawnBoss::Die() {
    if (isDie) return;
    // Its arena is cleared of monsters, without drops. Bosses and elites are spared: met on the open map,
    // the brood mother's arena may hold the stage boss's or a zone's, and removing them without a death
    // would leave a boss stage that can never end.
    std::vector<Ref<Monster>> around;
    for (Collider2D* c : Physics2D::OverlapBoxAll(Arena(0, 0), {20, 20}, LayerMask::GetMask("Monster"))) {
        Monster* m = c->GetComponent<Monster>();
        // The collider may sit on a child object, so the owner of its rigidbody is tried next.
        if (!m && c->attachedRigidbody()) m = c->attachedRigidbody()->GetComponent<Monster>();
        if (m && m != this && !m->isBoss) around.emplace_back(m);
    }
    // Removal waits until the query result has been walked through, and each reference is tested
    // again because an earlier removal may have taken that monster too.
    for (const auto& m : around)
        if (m) m->DieImediate();
    BossMonster::Die();
}
