/*
 * Picks a heading once at creation and sets a fixed lifetime of its own, without using deleteTime.
 */
#include "run/runitems/skills/FlameThrower.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "run/player/PlayerController.h"

#include <cmath>

void FlameThrower::StartUp() {
    layerMask = PlayerController::MonsterLayer();
    PlayerController* p = PlayerController::instance.Get();
    Monster* target = p ? p->targetingMonster.Get() : nullptr;
    // dir points backwards, away from the target, which is why the character's direction is
    // negated and the rotation adds 90 degrees.
    if (target) dir = transform().position() - PlayerController::PositionOf(*target);
    else if (p) dir = -p->direction;
    if (dir == Vector2::zero()) dir = Vector2(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)).normalized();
    transform().SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg + 90.0f);
    GameObject::Destroy(gameObject(), kLife);
}
