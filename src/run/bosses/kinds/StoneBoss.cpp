/*
 * Splits the boss into a chain of coroutines that decide and an Update that moves. The routines
 * set isCharge or isChase, a direction and a speed; Update turns these into a step each frame,
 * keeps the boss inside the arena and mirrors the direction at walls. FirstShoot, SecondShoot and
 * ThirdShoot each end by starting the next, so one chain runs in a circle. CreationStep must come
 * first, since Update relies on the arena half sizes it stores. Twist and rotation of the boss's
 * material are tweened alongside and do not affect movement.
 */
#include "run/bosses/kinds/StoneBoss.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossKinds.h"
#include "run/bosses/BossParts.h"
#include "run/bosses/BossTuning.h"
#include "run/player/PlayerController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/Mapset.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
// One full turn in radians, a little under 2 pi, used as the end value of the rotation tweens.
constexpr float kTurn = 6.2831f;
}  // namespace

void StoneBoss::CreationStep() {
    BossMonster::CreationStep();
    // BossMaterial can be null, so each use here and below tests it; the tweens then still run but
    // change nothing.
    if (Material* m = BossMaterial()) {
        m->EnableKeyword(Material::kTwist);
        m->SetFloat(Material::kRotateAmount, 0);
    }
    const BossTuning& t = BossTuning::Get();
    // Read once here, so a later change of the tuning does not reach a boss already created.
    arenaHalfX_ = t.arenaWidth * 0.5f;
    arenaHalfY_ = t.arenaHeight * 0.5f;
}

void StoneBoss::FirstSkill() { StartCoroutine(FirstShoot()); }
void StoneBoss::SecondSkill() { StartCoroutine(SecondShoot()); }
void StoneBoss::ThirdSkill() { StartCoroutine(ThirdShoot()); }

float StoneBoss::RotateUv() const {
    const Material* m = BossMaterial();
    return m ? m->GetFloat(Material::kRotateAmount) : 0.0f;
}

void StoneBoss::SetRotateUv(float v) {
    if (Material* m = BossMaterial()) m->SetFloat(Material::kRotateAmount, v);
}

// [SECTION] Moving: the charge and the chase -----------------------------------------------------------------

void StoneBoss::Update() {
    Monster::Update();
    // With both flags off the boss is left alone, so the wall limits below apply only while it
    // charges or chases.
    if (isDie || (!isCharge && !isChase)) return;
    const float dt = Time::deltaTime();
    Vector2 p = transform().position();
    if (isCharge) {
        // A zero direction has no unit vector, so a boss that started its charge exactly on the
        // player stands still.
        if (moveTarget.sqrMagnitude() > 0) p += moveTarget.normalized() * (speed * dt);
    } else {
        const Vector2 to = PlayerController::Position() - p;
        // The chase stops within 1 unit, which keeps the boss from jittering around the player's
        // position.
        if (to.magnitude() > 1.0f) p += to.normalized() * (chaseSpeed * dt);
    }
    // The walls of the arena: the boss's edge turns at them.
    const float r = transform().localScale().x * 0.5f;
    // The limits are for the centre, drawn in by half the boss's width: with a half width of 10
    // and scale 2, x stays within 9 of the arena's centre. r must stay below both half sizes,
    // because std::clamp needs lo <= hi.
    const Vector2 lo = arenaCenter - Vector2(arenaHalfX_ - r, arenaHalfY_ - r);
    const Vector2 hi = arenaCenter + Vector2(arenaHalfX_ - r, arenaHalfY_ - r);
    bool hit = false;
    if (p.x < lo.x || p.x > hi.x) {
        p.x = std::clamp(p.x, lo.x, hi.x);
        // Also flipped during a chase, where it has no effect: the chase does not read moveTarget
        // and the next charge overwrites it.
        moveTarget.x = -moveTarget.x;
        hit = true;
    }
    if (p.y < lo.y || p.y > hi.y) {
        p.y = std::clamp(p.y, lo.y, hi.y);
        moveTarget.y = -moveTarget.y;
        hit = true;
    }
    transform().SetPosition(p);
    if (hit && isCharge) HitWall();
}

void StoneBoss::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("Bullet")) {
        // Only reports the hit to the player's listeners; no health changes here.
        if (auto* p = PlayerController::instance.Get()) p->onHitEnemy.Invoke(*this);
    } else if (other.CompareTag("Wall") || other.CompareTag("SideWall")) {
        HitWall();
    }
}

void StoneBoss::HitWall() { ShakeCamera(); }

// [SECTION] The chain ----------------------------------------------------------------------------------------

Routine StoneBoss::FirstShoot() {
    for (int i = 0; i < 3; ++i) {
        // Each of the three rounds adds 0.5, for example 2 to 2.5, 3 and 3.5, and the last tween
        // after the loop returns to 2. Update's wall limits shrink along with it.
        DOScale(transform(), transform().localScale().x + 0.5f, 1.0f);
        if (Material* m = BossMaterial()) {
            m->EnableKeyword(Material::kTwist);
            Tween::To([this] { return BossMaterial() ? BossMaterial()->GetFloat(Material::kTwistAmount) : 0.0f; },
                      [this](float v) {
                          if (Material* mm = BossMaterial()) mm->SetFloat(Material::kTwistAmount, v);
                      },
                      1.4f, 1.0f)
                .SetTarget(this);
        }
        SetRotateUv(0);
        co_await WaitForSeconds(0.3f);
        // The charge: at the player as the swell began, fast, then slowing back to a walk.
        moveTarget = PlayerController::Position() - transform().position();
        // Kept by value because `speed` itself is tweened. The charge takes 0.5 s up and 1 s down,
        // ending 1.8 s into a 2.6 s round, so the next round reads the walking speed again and not
        // a half-finished one.
        const float walk = speed;
        isCharge = true;
        Tween::To([this] { return speed; }, [this](float v) { speed = v; }, 18.0f, 0.5f)
            .SetTarget(this)
            .SetEase(Ease::OutQuart)
            .OnComplete([this, walk] {
                Tween::To([this] { return speed; }, [this](float v) { speed = v; }, walk, 1.0f)
                    .SetTarget(this)
                    .OnComplete([this] { isCharge = false; });
            });
        co_await WaitForSeconds(0.3f);
        Tween::To([this] { return RotateUv(); }, [this](float v) { SetRotateUv(v); }, kTurn, 1.0f)
            .SetTarget(this)
            .SetEase(Ease::Linear)
            .SetLoops(4, LoopType::Yoyo);
        co_await WaitForSeconds(1.0f);
        Tween::To([this] { return BossMaterial() ? BossMaterial()->GetFloat(Material::kTwistAmount) : 0.0f; },
                  [this](float v) {
                      if (Material* mm = BossMaterial()) mm->SetFloat(Material::kTwistAmount, v);
                  },
                  0.0f, 1.0f)
            .SetTarget(this);
        co_await WaitForSeconds(1.0f);
    }
    DOScale(transform(), 2.0f, 1.0f);
    co_await WaitForSeconds(patternCool);
    SecondSkill();
}

Routine StoneBoss::SecondShoot() {
    const float s = plusSpeed;
    GameObject* pivot = stoneTrans.Get();
    // Without a pivot the routine ends here, and the chain with it.
    if (!pivot) co_return;
    // For s = 1.5 the draw lies in 1.5 to 3, giving 4 or 5 stones, or 6 at exactly 3. The added 3
    // also keeps n above 0 for the divisions below.
    const int n = StoneCount(Random::Range(s, 2.0f * s));
    isChase = true;
    chaseSpeed = speed;
    // The turn lasts as long as the raising of all stones, and its ease must be linear. Each stone
    // appears at the same spot above the boss and is carried off by the pivot, so 4 stones, 0.75 s
    // apart, end up 90 degrees apart.
    DOLocalRotate(pivot->transform(), 360.0f, 3.0f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    std::vector<Ref<Arrow>> stones;
    for (int i = 0; i < n; ++i) {
        if (Arrow* a = MakeShot(arrow, transform().position() + Vector2(0, 2), kKeep, &pivot->transform())) {
            a->damage = static_cast<float>(damage);
            // Held still so that only the pivot moves the stone until it is flung.
            a->move = false;
            stones.emplace_back(a);
        }
        co_await WaitForSeconds(3.0f / static_cast<float>(n));
    }
    for (const auto& ref : stones) {
        Arrow* a = ref.Get();
        if (!a) continue;  // gone already: no wait for it
        // Freed from the pivot before aiming, or the stone would go on moving with the boss in
        // flight.
        a->transform().SetParent(transform().parent());
        a->TargetSetting(static_cast<float>(Random::Range(-15, 15)));
        a->arrivalSpeed *= 1.0f + 0.1f * s;
        a->move = true;
        co_await WaitForSeconds(1.0f / static_cast<float>(n));
    }
    isChase = false;
    co_await WaitForSeconds(patternCool);
    ThirdSkill();
}

Routine StoneBoss::ThirdShoot() {
    const float s = plusSpeed;
    isChase = true;
    // 2.6 units per second for s = 1.5.
    chaseSpeed = 2.0f * (1.0f + 0.2f * s);
    WindUp(1.5f);
    co_await WaitForSeconds(1.5f);
    for (int fan = 0; fan < 4; ++fan) {
        SetRotateUv(0);
        // One turn per fan, with the stones leaving half way through it.
        Tween::To([this] { return RotateUv(); }, [this](float v) { SetRotateUv(v); }, kTurn, 1.0f).SetTarget(this);
        co_await WaitForSeconds(0.5f);
        for (float offset : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}) {
            if (Arrow* a = MakeShot(arrow, transform().position(), kKeep)) {
                // Jumps any tween on the new stone to its end, so none keeps running against the
                // values set below.
                Tweens::Kill(a->gameObject(), /*complete=*/true);
                a->damage = static_cast<float>(damage);
                a->TargetSetting(offset);
                a->move = true;
                // Assigned, not scaled as in SecondShoot: 9.1 for s = 1.5, whatever the template's
                // speed.
                a->arrivalSpeed = 7.0f * (1.0f + 0.2f * s);
            }
        }
        co_await WaitForSeconds(0.5f);
    }
    isChase = false;
    chaseSpeed = speed;
    co_await WaitForSeconds(patternCool);
    FirstSkill();
}

// [SECTION] template: the stone boss with its stones and their pivot, under the section "Stone"

namespace {
BossTuning::Boss Defaults() {
    BossTuning::Boss b;
    b.displayName = "용암 거석";
    b.plusSpeed = 1.5f;
    return b;
}

Prefab Make(const BossTuning::Boss& b, const Mapset& map) {
    return Prefab{b.name, [b, look = map.look](GameObject& go) {
                      auto* boss = BossParts::Add<StoneBoss>(go, b, look);
                      boss->arrow = ArrowTemplates::Stone();
                      // SecondShoot needs this pivot. As a child of the boss it follows the chase,
                      // and the orbiting stones with it.
                      boss->stoneTrans = GameObject::Create("Stones", &go.transform());
                      go.GetComponent<SpriteRenderer>()->material().EnableKeyword(Material::kTwist);
                  }};
}

const bool kRegistered = BossKinds::Register({"Stone", "StoneBoss", Defaults(), &Make});
}  // namespace
