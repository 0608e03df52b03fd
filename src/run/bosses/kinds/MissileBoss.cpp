/*
 * Runs two independent loops on one boss. Attacking draws a weighted number, calls the matching
 * skill and sleeps, and the skill bodies take their counts and speeds from currentPhase. The other
 * loop is a chain: a Skill method places the boss and starts a Shoot routine, whose last act is to
 * call the next Skill. The two meet in the boss's transform, which the chain moves and from which
 * the skills place their shots. The builder at the end fills the prefab slots both loops fire
 * from.
 */
#include "run/bosses/kinds/MissileBoss.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossAnimator.h"
#include "run/bosses/BossKinds.h"
#include "run/bosses/BossParts.h"
#include "run/bosses/BossTemplates.h"
#include "run/bosses/patterns/ArrowPatternManager.h"
#include "run/bosses/patterns/IShootBasic.h"
#include "run/monsters/BasicMovement.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/Mapset.h"

#include <cmath>
#include <limits>

namespace {
// Passed in MakeShot's angle slot when no angle is given. NaN is unequal even to itself, so ==
// cannot test for it.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
}

// The chain begins after 1 s, while Attacking waits 2 s before its first draw, so the boss is
// already winding up when the first skill comes.
void MissileBoss::FirstFrameStep() {
    // Nothing in the design starts this boss; its scene starts both mechanisms.
    Monster::FirstFrameStep();
    isSleeping = false;
    StartCoroutine(Attacking());
    Invoke([this] { FirstSkill(); }, 1.0f);
}

// [SECTION] The weighted skill chooser -------------------------------------------------------------------------

int MissileBoss::ChooseSkill(float r, float g, int c) {
    // The thresholds are cumulative and must be tested in rising order. With g = 0.03 they are
    // 0.57 and 0.77 in phase 1, which leaves minions 0.23. In phase 3 they are 0.37, 0.57 and
    // 0.88, so skill 4 gets 0.31 and minions 0.12.
    const float cf = static_cast<float>(c);
    if (r < 0.7f - 0.1f * cf - g) return 1;
    if (r < 0.9f - 0.1f * cf - g) return 2;
    if (c > 2 && r < 1.0f - 0.03f * cf - g) return 4;
    if (r < 1.0f) return 3;
    return 0;
}

Routine MissileBoss::Attacking() {
    co_await WaitForSeconds(2.0f);
    for (;;) {
        // The gauge rises before the draw, so the first draw after a reset already uses 0.03. Each
        // rise moves that share from skill 1 to the minions; skill 2 keeps its 0.2.
        spawnMobGage += 0.03f;
        const float r = Random::value();
        const int c = currentPhase;
        switch (ChooseSkill(r, spawnMobGage, c)) {
        case 1:
            Skill1();
            // The skill is not awaited, so this pause alone spaces the draws: 5 s in phase 1, 3 s
            // in phase 3.
            co_await WaitForSeconds(6.0f - static_cast<float>(c));
            break;
        case 2:
            Skill2();
            co_await WaitForSeconds(6.0f - static_cast<float>(c));
            break;
        case 4:
            Skill4();
            // Integer division: 5 s in phase 1, 4 s in phases 2 and 3.
            co_await WaitForSeconds(5.0f - static_cast<float>(c / 2));
            break;
        case 3:
            spawnMobGage = 0;
            Skill3();
            co_await WaitForSeconds(5.0f - static_cast<float>(c / 2));
            break;
        default:
            break;  // r was exactly 1: draw again at once
        }
    }
}

// [SECTION] Skills 1 to 4 -------------------------------------------------------------------------------------

float MissileBoss::BarrageSpacing(int n) { return n < 13 ? static_cast<float>((17 - n) / 10) : 0.5f; }

Routine MissileBoss::SkillAttack1Go() {
    skill1Arrows.clear();
    const int c = currentPhase;
    // The upper bound is exclusive: 2 or 3 missiles in phase 1, 6 to 11 in phase 3.
    const int n = Random::Range(2 * c, 4 * c);
    // The division inside is an integer one, so k moves in steps: 1 for n from 2 to 7, 0 for 8 to
    // 12, then 0.5.
    const float k = BarrageSpacing(n);
    const float step = 0.5f - 0.1f * static_cast<float>(c);
    for (int i = 0; i < n; ++i) {
        // Height index of a tent shape: for n = 6 it runs 0, 1, 2, 3, 2, 1, so the middle missile
        // hangs highest.
        const int h = i <= n / 2 ? i : 2 * (n / 2) - i;
        const float fi = static_cast<float>(i), fh = static_cast<float>(h);
        const float x = transform().position().x + Random::Range(k * fi - 2.9f, k * fi - 2.7f);
        const float y = Arena(0, Random::Range(0.25f * k * fh + 1.4f, 0.25f * k * fh + 1.6f)).y;
        if (Arrow* a = MakeShot(SkillObject1, {x, y}, kKeep)) skill1Arrows.emplace_back(a);
        PlaySkillSound(0);
        // The n waits add up to `step`, and the wait after the loop holds the finished row as long
        // again: 0.2 s each in phase 3.
        co_await WaitForSeconds(step / static_cast<float>(n));
    }
    co_await WaitForSeconds(step);
    for (const auto& ref : skill1Arrows) {
        // A missile can be gone before the launch, which is why the list holds Refs and each one
        // is looked up again.
        Arrow* a = ref.Get();
        if (!a) continue;
        a->arrivalSpeed *= 1.0f + 0.2f * static_cast<float>(c);
        a->move = true;
        a->damage = static_cast<float>(damage);
        PlaySkillSound(0);
    }
}

void MissileBoss::SkillAttack2() {
    PlaySkillSound(1);
    if (Arrow* a = MakeShot(SkillObject2, {transform().position().x, Arena(0, 2.6f).y}, kKeep))
        a->SetDamageMulti(static_cast<float>(damage));
    if (animator) animator->SetBool("Skill2", false);
}

void MissileBoss::SkillAttack3() {
    if (animator) animator->SetBool("Skill3", false);
    PlaySkillSound(2);
    const int c = currentPhase;
    // Exactly 1 minion in phase 1, 3 to 5 in phase 3.
    const int m = Random::Range(c, 2 * c);
    for (int i = 0; i < m; ++i) {
        // One draw serves both tests, giving 60 % entry 0, 30 % entry 1 and 10 % entry 2.
        const float r = Random::value();
        // The thresholds shift by c div 10 and c div 20, which are 0 in every phase.
        const Prefab& t = r < 0.6f + static_cast<float>(c / 10) ? Monsters[0]
                          : r < 0.9f + static_cast<float>(c / 20) ? Monsters[1]
                                                                  : Monsters[2];
        if (!t) continue;
        Monster* minion = MonsterTemplates::Spawn(t, {transform().position().x, Arena(0, 2.6f).y});
        // Released minions have no movement in the design; ours walk at the player like ring monsters.
        if (minion && !minion->movement) {
            minion->isSleeping = false;
            minion->SetMovement(std::make_shared<BasicMovement>());
            minion->movement->speed = 1.5f + 0.15f * static_cast<float>(c);
        }
    }
}

Routine MissileBoss::SkillAttack4Go() {
    const int c = currentPhase;
    const float v = 1.0f + 0.1f * static_cast<float>(c);
    // Truncation goes toward 0 and sets the row's slope. For a local x of 1.7 the shots stand at
    // (0, 3), (1, 1), (2, -1) and (3, -3); for an x between -1 and 1 they form a column.
    const float x0 = std::trunc(Local().x);
    for (int j = 0; j < 4; ++j) {
        PlaySkillSound(3);
        const float fj = static_cast<float>(j);
        if (Arrow* a = MakeShot(SkillObject4, Arena(x0 * fj, 3.0f - 2.0f * fj), kKeep)) {
            a->SetDamageMulti(static_cast<float>(damage));
            a->arrivalSpeed = v;
        }
        co_await WaitForSeconds(0.375f / v);
    }
}

// [SECTION] The chain -----------------------------------------------------------------------------------------

void MissileBoss::FirstSkill() {
    Fade({-4.0f, 7.3f}, 1.0f);
    StartCoroutine(FirstShoot());
}

void MissileBoss::SecondSkill() {
    Fade({0, 0}, 1.0f);
    StartCoroutine(SecondShoot());
}

void MissileBoss::ThirdSkill() {
    Fade({Random::Range(-4.5f, 4.5f), Random::Range(-4.0f, 8.0f)}, 1.0f);
    StartCoroutine(ThirdShoot());
}

void MissileBoss::RandomPattern() {
    switch (Random::Range(0, 3)) {
    case 0: FirstSkill(); break;
    case 1: SecondSkill(); break;
    default: ThirdSkill(); break;
    }
}

void MissileBoss::Testing(int num) {
    // The number stays set, so later rounds of the chain fire the same pattern.
    tt = num;
    SecondSkill();
}

Routine MissileBoss::FirstShoot() {
    const float s = plusSpeed;
    // The 2 s wind-up outlasts FirstSkill's 1 s fade, so the swing below starts from the place the
    // fade leads to.
    WindUp(2.0f);
    co_await WaitForSeconds(2.0f);
    // Four legs of 1.5 s take 6 s, the same as 60 volleys 0.1 s apart. Change one and the other
    // must follow. The even leg count brings the boss back to where it began.
    DOMoveX(transform(), Arena(4, 0).x, 1.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo);
    for (int v = 0; v < 60; ++v) {
        // Angles run from 140 to 205 degrees in steps of 13.
        for (int i = 0; i < 6; ++i) ShootArrow(s + 5.0f, 140.0f + 13.0f * static_cast<float>(i));
        co_await WaitForSeconds(0.1f);
    }
    co_await WaitForSeconds(patternCool);
    SecondSkill();
}

Routine MissileBoss::SecondShoot() {
    WindUp(2.0f);
    co_await WaitForSeconds(2.0f);
    DOLocalRotate(transform(), 360.0f, 1.5f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Incremental);
    auto p = ArrowPatternManager::GetPattern(tt);
    // Must follow GetPattern, which has already put the manager's basicArrow in this slot.
    p->SetArrow(arrow);
    p->SetMonster(this);
    p->Shoot();
    co_await WaitForSeconds(p->GetShootTime() + patternCool);
    // The design's chain stops here; ours goes on into the reposition so the boss never falls idle.
    ThirdSkill();
}

Routine MissileBoss::ThirdShoot() {
    co_await WaitForSeconds(patternCool * 0.5f);
    // In phase 3 the choice is always random. Before that, FirstSkill comes up 2 times in 3: half
    // directly, plus a third of the other half.
    if (Random::value() < 0.5f || currentPhase > 2)
        RandomPattern();
    else
        FirstSkill();
}

// [SECTION] template: the missile boss with its skill shots and minions, under the section "Missile"

namespace {
BossTuning::Boss Defaults() {
    BossTuning::Boss b;
    b.displayName = "빙결 포격기";
    b.plusSpeed = 1.0f;
    return b;
}

// The minions are the dungeon's own monster kinds 0 to 3, at the dungeon's top strength.
Prefab Make(const BossTuning::Boss& b, const Mapset& map) {
    const float minionHealth = map.maxScore;
    std::array<Prefab, 4> minions{BossTemplates::MinionOf(map, 0, minionHealth), BossTemplates::MinionOf(map, 1, minionHealth),
                                  BossTemplates::MinionOf(map, 2, minionHealth), BossTemplates::MinionOf(map, 3, minionHealth)};
    // Everything is captured by value because the builder runs after Make has returned, when its
    // reference parameters may be gone.
    return Prefab{b.name, [b, look = map.look, minions](GameObject& go) {
                      auto* boss = BossParts::Add<MissileBoss>(go, b, look);
                      boss->SkillObject1 = ArrowTemplates::Missile();
                      boss->SkillObject2 = ArrowTemplates::Heavy();
                      boss->SkillObject4 = ArrowTemplates::Bomb();
                      boss->Monsters = minions;
                      boss->arrow = ArrowTemplates::BossFire();
                  }};
}

// Runs during static initialisation, so Defaults must not depend on other files' globals being
// ready.
const bool kRegistered = BossKinds::Register({"Missile", "MissileBoss", Defaults(), &Make});
}  // namespace
