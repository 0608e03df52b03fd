/*
 * Runs a scripted boss from creation to death. CreationStep sets its strength and ties PhaseChange
 * to damage, and FirstFrameStep schedules FirstSkill, where a boss class opens its attacks. A
 * skill goes from SkillN through a BossAnimator flag to SkillAttackN, which starts the overridable
 * coroutine SkillAttackNGo. Hits advance currentPhase, which in turn sets patternCool. isDie, set
 * early in Die, stops the animator and any new wind-up.
 */
#include "run/bosses/BossMonster.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/BossAnimator.h"
#include "run/monsters/BasicMovement.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"
#include "run/RunSeams.h"
#include "run/RunTally.h"
#include "run/StageController.h"

#include <cmath>

namespace {
float DungeonDPS() {
    StageController* s = StageController::instance.Get();
    return s ? s->dungeonDPS : 0.0f;
}
// Only the boss that the run tally points at may raise its highestPhase; another boss leaves it
// alone.
bool IsTallied(const BossMonster* b) { return RunTally::boss.monster.Get() == b; }
constexpr float kBossShotSize = 0.8f;
}  // namespace

// [SECTION] Creation and the first frame ----------------------------------------------------------------------

void BossMonster::CreationStep() {
    isBoss = true;
    animator = GetComponent<BossAnimator>();
    // Must be taken before the first hit: PhaseChange divides this remembered pause, not the
    // current one.
    defaulpatternCool = patternCool;
    Monster::CreationStep();
    // With a dungeonDPS of 20 the difficulty is 60 and the health 2000; without a StageController
    // both are set from 0.
    const float dps = DungeonDPS();
    SetDifficult(3.0f * dps);
    SetHealth(100.0f * dps);
    isKnuckBack = false;
    GetDamaged.Add([this] { PhaseChange(); });
    arenaCenter = transform().position();
}

void BossMonster::FirstFrameStep() {
    Monster::FirstFrameStep();
    if (movement) movement->isMoving = false;
    isSleeping = false;
    Invoke([this] { FirstSkill(); }, 1.0f);
}

Vector2 BossMonster::Local() const { return transform().position() - arenaCenter; }

// [SECTION] Phases --------------------------------------------------------------------------------------------

void BossMonster::PhaseChange() {
    // One hit moves at most one phase: a blow from full health to 10 % gives phase 1, the next hit
    // phase 2 and the one after that phase 3. A maxHealth of 0 counts as no health left.
    const float x = maxHealth != 0 ? health / static_cast<float>(maxHealth) : 0.0f;
    if (x < 0.75f && currentPhase <= 0) {
        currentPhase = 1;
        if (IsTallied(this)) RunTally::boss.highestPhase = std::max(RunTally::boss.highestPhase, currentPhase);
        return;
    }
    if (x < 0.45f && currentPhase <= 1) {
        currentPhase = 2;
    } else if (x < 0.15f && currentPhase <= 2) {
        // Below 15 % the checks above have already caught phases 0 and 1, so phase 3 is entered
        // from phase 2.
        currentPhase = 3;
    } else if (currentPhase <= 1) {
        return;
    }
    if (IsTallied(this)) RunTally::boss.highestPhase = std::max(RunTally::boss.highestPhase, currentPhase);
    // Phase 2 keeps the full pause ((2 + 1) div 2 = 1), phase 3 halves it.
    const int div = (currentPhase + 1) / 2;
    // Later hits in phase 2 or 3 come here too. Dividing the remembered pause keeps the result
    // steady: a pause of 2 s stays 2 s in phase 2 and is 1 s in phase 3, however many hits land.
    if (div > 0) patternCool = defaulpatternCool / static_cast<float>(div);
}

// [SECTION] Shots and teleports -------------------------------------------------------------------------------

void BossMonster::ShootArrow(float speed, float rotate) {
    GameObject* o = ObjectPool::Get("EnemyFire", transform().position());
    Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
    if (!a) return;
    // A pooled arrow can carry values from an earlier flight, so movement, damage, place, speed
    // and heading are written on every shot.
    a->move = true;
    a->damage = static_cast<float>(damage);
    a->transform().SetPosition(transform().position());
    a->arrivalSpeed = speed;
    a->transform().SetRotation(rotate);
    if (SpriteRenderer* r = a->render.Get(); r && !arrowImage.empty()) {
        r->SetSprite(arrowImage);
        r->SetSize({kBossShotSize, kBossShotSize});  // a boss's shots read larger than a monster's
    }
    RunTally::CountShot(this, a);
}

Arrow* BossMonster::MakeShot(const Prefab& prefab, Vector2 at, float rotate, Transform* parent) {
    if (!prefab) return nullptr;
    GameObject* o = GameObject::Instantiate(prefab, at, parent);
    Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
    if (!a) {
        LogDebug("BossMonster.MakeShot Failed (the template \"{}\" has no Arrow)", prefab.name);
        if (o) GameObject::Destroy(o);
        return nullptr;
    }
    // NaN stands for "no angle" because 0 is a real heading; it needs isnan, since NaN compares
    // unequal even to itself.
    if (!std::isnan(rotate)) a->transform().SetRotation(rotate);
    RunTally::CountShot(this, a);
    return a;
}

void BossMonster::Fade(Vector2 pos, float Sec) {
    Material* mat = BossMaterial();
    if (mat) mat->EnableKeyword(Material::kDistort);
    auto distort = [this](float to, float seconds) {
        Tween::To([this] { return BossMaterial() ? BossMaterial()->GetFloat(Material::kDistortAmount) : 0.0f; },
                  [this](float v) {
                      if (Material* m = BossMaterial()) m->SetFloat(Material::kDistortAmount, v);
                  },
                  to, seconds)
            .SetTarget(this);
    };
    auto alpha = [this](float to, float seconds) {
        return Tween::To([this] { return SpriteAlpha(); },
                         [this](float a) {
                             if (SpriteRenderer* s = render.Get()) s->SetAlpha(a);
                         },
                         to, seconds)
            .SetTarget(this);
    };
    // With a Sec of 1 the distortion reaches 2 after 0.5 s and the alpha 0 after 1 s, and only
    // then, unseen, does the boss jump. target, distort and alpha are captured by value because
    // this function has long returned when OnComplete runs.
    distort(2.0f, Sec * 0.5f);
    const Vector2 target = Arena(pos);
    alpha(0.0f, Sec).OnComplete([this, target, Sec, distort, alpha] {
        transform().SetPosition(target);
        transform().SetZ(0);
        distort(0.0f, 1.0f);
        alpha(1.0f, Sec);
    });
}

void BossMonster::ShakeCamera() {
    if (StageController* s = StageController::instance.Get()) s->CameraShake();
}

// [SECTION] The skill framework -------------------------------------------------------------------------------

void BossMonster::SetFlag(const char* name, bool value) {
    // Without an animator the flag is dropped, so the base SkillN leads to no attack.
    if (BossAnimator* a = animator.Get()) a->SetBool(name, value);
}

void BossMonster::Skill1() { SetFlag("Skill1", true); }
void BossMonster::Skill2() { SetFlag("Skill2", true); }
void BossMonster::Skill3() { SetFlag("Skill3", true); }
void BossMonster::Skill4() { SetFlag("Skill4", true); }

void BossMonster::SkillAttack1() {
    StartCoroutine(SkillAttack1Go());
    SetFlag("Skill1", false);
}
void BossMonster::SkillAttack2() {
    StartCoroutine(SkillAttack2Go());
    SetFlag("Skill2", false);
}
void BossMonster::SkillAttack3() {
    StartCoroutine(SkillAttack3Go());
    SetFlag("Skill3", false);
}
void BossMonster::SkillAttack4() {
    StartCoroutine(SkillAttack4Go());
    SetFlag("Skill4", false);
}

// The default routines only wait a frame. The co_await is what makes each body a coroutine, so it
// cannot simply be removed.
Routine BossMonster::SkillAttack1Go() { co_await NextFrame(); }
Routine BossMonster::SkillAttack2Go() { co_await NextFrame(); }
Routine BossMonster::SkillAttack3Go() { co_await NextFrame(); }
Routine BossMonster::SkillAttack4Go() { co_await NextFrame(); }

void BossMonster::PlaySkillSound(int skill) {
    // skill counts from 0, unlike the numbers in Skill1 to Skill4; an index outside the list plays
    // nothing.
    if (skill >= 0 && skill < static_cast<int>(skillClip.size())) RunSeams::IngameSfx(skillClip[static_cast<size_t>(skill)]);
}

// [SECTION] Wind-up -------------------------------------------------------------------------------------------

void BossMonster::WindUp(float seconds) {
    if (seconds <= 0 || isDie) return;
    // The ring is the boss's own child: made once, shown for each wind-up.
    if (!windRing_) {
        GameObject* ring = GameObject::Create("WindUp", &transform());
        auto* sr = ring->AddComponent<SpriteRenderer>();
        sr->SetSprite("Images/Bosses/WindUp");
        sr->sortingLayer = SpriteRenderer::kLayerEffects;
        windRing_ = ring;
    }
    GameObject* ring = windRing_.Get();
    auto* sr = ring->GetComponent<SpriteRenderer>();
    // An older wind-up still running would hide the ring on completion, in the middle of this one.
    Tweens::Kill(ring);
    ring->SetActive(true);
    ring->transform().SetLocalPosition({});
    ring->transform().SetLocalScale({2.2f, 2.2f});
    sr->SetAlpha(0.2f);
    DOScale(ring->transform(), 0.7f, seconds).SetEase(Ease::InQuad);
    Tween::To([sr] { return sr->alpha(); }, [sr](float a) { sr->SetAlpha(a); }, 1.0f, seconds)
        .SetTarget(ring)
        .OnComplete([ring] { ring->SetActive(false); });
}

// [SECTION] Death ---------------------------------------------------------------------------------------------

void BossMonster::Die() {
    if (isDie) return;
    // Set before the events are raised, so a listener that calls Die again causes no second round
    // of them.
    isDie = true;
    if (isStageBoss)
        if (StageController* s = StageController::instance.Get()) s->onBossMonsterDie.Invoke();
    MonsterDie.Invoke(*gameObject());
    if (PlayerController* p = PlayerController::instance.Get()) p->onKill.Invoke(*this);
    // Death can come in the middle of a wind-up, while the ring is still showing.
    if (windRing_) windRing_->SetActive(false);
    DieImediate();
}
