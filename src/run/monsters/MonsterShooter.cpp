/*
 * Runs two countdowns on the Monster beside it: wait_ until the next range check, then winding_,
 * whose end calls Attack and reloads wait_. While the monster is dead, asleep or without an arrow,
 * neither runs down.
 */
#include "run/monsters/MonsterShooter.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"

void MonsterShooter::OnEnable() {
    monster_ = GetComponent<Monster>();
    wait_ = monster_ ? Random::Range(0.3f, 1.0f) * monster_->attackSpeed : 1.0f;
    winding_ = -1;
}

void MonsterShooter::Update() {
    Monster* m = monster_;
    if (!m || m->isDie || !m->arrow || m->isSleeping) return;
    const float dt = Time::deltaTime();
    if (winding_ >= 0) {
        // The range is not checked again here, so a started wind-up ends in a shot even if the
        // player walks away.
        winding_ -= dt;
        if (winding_ < 0) {
            m->Attack();
            wait_ = m->attackSpeed;
        }
        return;
    }
    wait_ -= dt;
    if (wait_ > 0) return;
    const Vector2 d = PlayerController::Position() - transform().position();
    if (!PlayerController::instance || d.sqrMagnitude() > range * range) {
        wait_ = 0.5f;  // look again soon
        return;
    }
    winding_ = windUp;
    DOPunchScale(transform(), {0.25f, 0.25f}, windUp, 1, 0.0f);
}
