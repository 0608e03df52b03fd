/*
 * Adds frame time up into an angle and writes the matching point of the circle as a local
 * position, so the parent's own movement carries the arrow along.
 */
#include "run/player/AroundArrow.h"

#include "run/monsters/Monster.h"
#include "platform/core/Time.h"
#include "run/player/PlayerController.h"

#include <cmath>

void AroundArrow::Update() { MovePosition(); }

void AroundArrow::MovePosition() {
    runningTime += Time::deltaTime() * arrivalSpeed;
    newPos = Vector2(radius * std::cos(runningTime), radius * std::sin(runningTime));
    transform().SetLocalPosition(newPos);
}

void AroundArrow::OnHitMonster(Monster& monster) {
    PlayerController* p = PlayerController::instance.Get();
    if (!p) return;
    DamageScope scope(source);
    monster.GetDamage(p->GetSkillDPS() * damagePer, true);
}
