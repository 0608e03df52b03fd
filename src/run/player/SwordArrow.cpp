/*
 * Flies a sword at the player's target, at once or after a short spring to a random spot nearby.
 * Activation sets dir, which points from the target back to the sword, so MovePosition negates it.
 * During the spring moving is false; its completion aims again and starts the flight.
 */
#include "run/player/SwordArrow.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"

#include <cmath>
#include <exception>

namespace {
Monster* CurrentTarget() {
    PlayerController* p = PlayerController::instance.Get();
    return p ? p->targetingMonster.Get() : nullptr;
}
}  // namespace

void SwordArrow::OnActivated() {
    // A sword that cannot aim still flies; nothing of its activation may stop the frame.
    try {
        if (Monster* target = CurrentTarget()) dir = transform().position() - PlayerController::PositionOf(*target);
        else dir = Vector2(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f));
        const float bearing = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
        if (isNotRebound) {
            transform().SetRotation(bearing - 15.0f);
            moving = true;
            return;
        }
        moving = false;
        springTurn_ = DORotate(transform(), bearing - 45.0f, 0.2f);
        const Vector2 aside(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        // The callback may run after the sword is gone, hence the checked Ref; with no target
        // left, the earlier dir stands.
        Ref<SwordArrow> self(this);
        spring_ = DOLocalMove(transform(), transform().position() + aside, 0.3f).OnComplete([self] {
            if (!self) return;
            self->moving = true;
            if (Monster* target = CurrentTarget())
                self->dir = self->transform().position() - PlayerController::PositionOf(*target);
        });
    } catch (const std::exception& e) {
        LogDebug("SwordArrow activation Failed ({})", e.what());
    }
}

void SwordArrow::MovePosition() {
    // Sword at (2, 0), target at (5, 0): dir is (-3, 0), so -d is (1, 0), and distance does not
    // affect speed.
    const Vector2 d = dir.normalized();
    transform().Translate(-d * (arrivalSpeed * Time::deltaTime()));
}

void SwordArrow::OnHitMonster(Monster& monster) { PlayerArrow::OnHitMonster(monster); }

// A piercing sword ignores this call; any other is destroyed, not pooled.
void SwordArrow::DestoryArrow() {
    if (isPenetration) return;
    GameObject::Destroy(gameObject());
}

void SwordArrow::OnDisable() {
    // Keeps an unfinished spring from still moving or turning a disabled sword.
    spring_.Kill();
    springTurn_.Kill();
}
