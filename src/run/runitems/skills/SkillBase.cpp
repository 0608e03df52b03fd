/*
 * Gives skill objects their shared start-up and helpers. StartUp runs from Awake, at creation, so
 * deleteTime and startPlayerPos must already be set on the template; changing them afterwards has
 * no effect on it.
 */
#include "run/runitems/skills/SkillBase.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "run/player/PlayerController.h"

void SkillBase::StartUp() {
    if (deleteTime == 0) deleteTime = 9;
    StartUpCommon();
}

void SkillBase::StartUpCommon() {
    layerMask = PlayerController::MonsterLayer();
    if (startPlayerPos) transform().SetPosition(PlayerController::Position());
    if (deleteTime > 0) GameObject::Destroy(gameObject(), deleteTime);
}

Vector2 SkillBase::SetAutoTarget(Vector2 start) {
    if (Collider2D* c = Physics2D::OverlapCircle(start, radius, layerMask)) return c->transform().position();
    return start + Vector2(0.0f, 1.0f);
}

// Multiplies the current scale, so calls add up: 1.2 twice gives 1.44.
void SkillBase::ScaleUp(float multi) {
    const Vector2 s = transform().localScale();
    transform().SetLocalScale({s.x * multi, s.y * multi});
}
