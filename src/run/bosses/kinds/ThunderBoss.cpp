/*
 * Keeps two attack lines going beside an endless sideways swing. FirstShoot loops for ever once
 * started, while SecondShoot and ThirdShoot hand over to each other through SecondSkill and
 * ThirdSkill. The lines share only the boss's position and tuning, so neither waits for the other.
 * Shots leave from wherever the swing has carried the boss at that moment.
 */
#include "run/bosses/kinds/ThunderBoss.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossKinds.h"
#include "run/bosses/BossParts.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/Mapset.h"

#include <limits>

namespace {
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
}

void ThunderBoss::FirstFrameStep() {
    BossMonster::FirstFrameStep();
    // The alternating line joins 5 s into the fight.
    Invoke([this] { SecondSkill(); }, 5.0f);
    // The swing keeps setting x for the rest of the fight.
    DOMoveX(transform(), Arena(4, 0).x, 3.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void ThunderBoss::FirstSkill() {
    Fade({-4.0f, 7.3f}, 1.0f);
    StartCoroutine(FirstShoot());
}

void ThunderBoss::SecondSkill() { StartCoroutine(SecondShoot()); }
void ThunderBoss::ThirdSkill() { StartCoroutine(ThirdShoot()); }

void ThunderBoss::ShootZigZagArrow(float speed, float /*rotate*/) {
    if (Arrow* a = MakeShot(zigzagArrow, transform().position(), kKeep)) {
        a->move = true;
        a->damage = static_cast<float>(damage);
        a->arrivalSpeed = speed;
        // An offset of 0 aims straight at the player, so no angle is passed to MakeShot.
        a->TargetSetting(0);
    }
}

void ThunderBoss::ShootSplitArrow(float speed, float rotate) {
    if (Arrow* a = MakeShot(splitArrow, transform().position(), rotate)) {
        a->move = true;
        a->damage = static_cast<float>(damage);
        a->arrivalSpeed = speed;
    }
}

Routine ThunderBoss::FirstShoot() {
    WindUp(2.0f);
    co_await WaitForSeconds(2.0f);
    for (;;) {
        // Five shots for plusSpeed 2, 0.4 s apart. plusSpeed is read anew at each test, so a
        // change takes effect in the running stream.
        for (int i = 0; static_cast<float>(i) < plusSpeed + 3.0f; ++i) {
            ShootZigZagArrow(6.0f, 0.0f);
            co_await WaitForSeconds(0.4f);
        }
        co_await WaitForSeconds(patternCool * 0.5f);
    }
}

Routine ThunderBoss::SecondShoot() {
    const float s = plusSpeed;
    WindUp(1.0f);
    co_await WaitForSeconds(1.0f);
    for (int k = 0; k < 15; ++k) {
        // Sweeps from 120 to 246 degrees; with s = 2 the speed is 12.
        ShootArrow(1.5f * s + 9.0f, 120.0f + 9.0f * static_cast<float>(k));
        // 0.06 s for s = 2. The wait stays positive only while s is below 5.
        co_await WaitForSeconds(0.1f - 0.02f * s);
    }
    co_await WaitForSeconds(patternCool * 0.5f);
    ThirdSkill();
}

Routine ThunderBoss::ThirdShoot() {
    const float s = plusSpeed;
    // All leave in the same frame. For s = 2 there are three, at 135, 180 and 225 degrees with
    // speed 9; each further whole point of s adds one, 45 degrees on.
    for (int i = 1; static_cast<float>(i - 1) < s + 1.0f; ++i) ShootSplitArrow(2.0f * s + 5.0f, 135.0f + 45.0f * static_cast<float>(i - 1));
    co_await WaitForSeconds(patternCool);
    SecondSkill();
}

// [SECTION] template: the thunder boss with its weaving and splitting shots, under the section "Thunder"

namespace {
BossTuning::Boss Defaults() {
    BossTuning::Boss b;
    b.displayName = "심연의 뇌운";
    b.plusSpeed = 2.0f;
    return b;
}

Prefab Make(const BossTuning::Boss& b, const Mapset& map) {
    // Captures copies, since the builder outlives the references given to Make.
    return Prefab{b.name, [b, look = map.look](GameObject& go) {
                      auto* boss = BossParts::Add<ThunderBoss>(go, b, look);
                      boss->zigzagArrow = ArrowTemplates::ZigZag();
                      boss->splitArrow = ArrowTemplates::Split();
                  }};
}

const bool kRegistered = BossKinds::Register({"Thunder", "ThunderBoss", Defaults(), &Make});
}  // namespace
