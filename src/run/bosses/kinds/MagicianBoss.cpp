/*
 * Runs the magician's attacks as a loop: rings of shots, then a spiral, then crosses of braking
 * shots, then rings again. FirstShoot and SecondShoot start their successor as they end, whereas
 * ThirdShoot schedules it by timer before its spiral begins, so the spiral and the crosses
 * overlap. RandomPattern enters the loop at any of the three points. plusSpeed raises the shot
 * speeds and the number of crosses and brings the crosses forward.
 */
#include "run/bosses/kinds/MagicianBoss.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossKinds.h"
#include "run/bosses/BossParts.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/Mapset.h"

#include <algorithm>

void MagicianBoss::FirstSkill() { StartCoroutine(FirstShoot()); }
void MagicianBoss::SecondSkill() { StartCoroutine(SecondShoot()); }

void MagicianBoss::ThirdSkill() {
    Fade({0, 0}, 1.0f);
    StartCoroutine(ThirdShoot());
}

void MagicianBoss::RandomPattern() {
    switch (Random::Range(0, 3)) {
    case 0: StartCoroutine(FirstShoot()); break;
    case 1: StartCoroutine(SecondShoot()); break;
    // Goes through ThirdSkill, not straight to ThirdShoot, because the teleport to the centre is
    // started there.
    default: ThirdSkill(); break;
    }
}

Routine MagicianBoss::FirstShoot() {
    const float s = plusSpeed;
    for (int pass = 0; pass < 5; ++pass) {
        Fade({Random::Range(-4.5f, 4.5f), Random::Range(-4.0f, 8.0f)}, 0.5f);
        WindUp(0.5f);
        co_await WaitForSeconds(0.5f);
        // Fifteen shots 24 degrees apart close a full circle.
        for (int k = 0; k < 15; ++k) ShootArrow(s + 7.0f, static_cast<float>(24 * k));
        co_await WaitForSeconds(patternCool * 0.5f);
    }
    co_await WaitForSeconds(patternCool);
    ThirdSkill();
}

Routine MagicianBoss::ThirdShoot() {
    const float s = plusSpeed;
    WindUp(2.0f);
    co_await WaitForSeconds(2.0f);
    // With plusSpeed 0.5 the crosses start 3.75 s into the spiral, which itself lasts 60 * 0.1 = 6
    // s.
    const float delay = 4.0f - 0.5f * s;
    Invoke([this] { SecondSkill(); }, delay);
    // The crosses' wind-up shows in the spiral's last moments.
    const float wind = std::min(0.6f, std::max(0.0f, delay));
    // For that delay the wind-up is 0.6 s long and starts at 3.15 s. From plusSpeed 8 on the delay
    // leaves no room and no wind-up is shown.
    if (wind > 0) Invoke([this, wind] { WindUp(wind); }, delay - wind);
    DOPunchScale(transform(), {1.5f, 1.5f}, 6.0f, 1, 1.0f);
    for (int k = 0; k < 60; ++k) {
        const float z = static_cast<float>(5 * k);
        // Four arms a quarter turn apart, each turning 5 degrees a step.
        for (float a : {z, z + 90.0f, z + 180.0f, z + 270.0f}) ShootArrow(s + 7.0f, a);
        co_await WaitForSeconds(0.1f);
    }
}

void MagicianBoss::ShootStopArrow(float speed, float rotate, float x, float y) {
    const Vector2 at = transform().position() + Vector2(x, y);
    for (int i = 0; i < 6; ++i) {
        Arrow* a = MakeShot(stopArrow, at, rotate);
        if (!a) return;
        a->move = true;
        a->damage = static_cast<float>(damage);
        a->arrivalSpeed = speed;
    }
}

Routine MagicianBoss::SecondShoot() {
    const float s = plusSpeed;
    // A fraction rounds the count up: plusSpeed 0 gives two rounds, 0.5 gives three.
    for (int r = 0; static_cast<float>(r) < s + 2.0f; ++r) {
        const float z = transform().rotation();
        for (int j = 0; j < 3; ++j) {
            // Puts three shots side by side in each arm, at -1, 0 and 1. The offsets are along
            // world x and y, so they lie across the flight only while the boss's rotation z is 0.
            const float o = static_cast<float>(j - 1);
            ShootStopArrow(s + 5.0f, z, o, 0);
            ShootStopArrow(s + 5.0f, z + 180.0f, o, 0);
            ShootStopArrow(s + 5.0f, z + 90.0f, 0, o);
            ShootStopArrow(s + 5.0f, z + 270.0f, 0, o);
        }
        co_await WaitForSeconds(1.0f);
    }
    co_await WaitForSeconds(patternCool);
    StartCoroutine(FirstShoot());
}

// [SECTION] template: the magician with its braking shots, under the section "Magician"

namespace {
BossTuning::Boss Defaults() {
    BossTuning::Boss b;
    b.displayName = "사막의 환술사";
    b.plusSpeed = 0.5f;
    return b;
}

Prefab Make(const BossTuning::Boss& b, const Mapset& map) {
    return Prefab{b.name, [b, look = map.look](GameObject& go) {
                      BossParts::Add<MagicianBoss>(go, b, look)->stopArrow = ArrowTemplates::StopArrow();
                  }};
}

const bool kRegistered = BossKinds::Register({"Magician", "MagicianBoss", Defaults(), &Make});
}  // namespace
