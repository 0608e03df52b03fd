/*
 * Flies a shot from its start point towards the target's position at creation; it does not home in
 * afterwards. StartUp sets the heading and the timed removal, Update moves the shot, and a trigger
 * contact or leaving the view ends it.
 */
#include "run/runitems/skills/ArrowSkill.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/player/PlayerController.h"
#include "run/StageController.h"

#include <cmath>

void ArrowSkill::StartUp() {
    if (deleteTime == 0) deleteTime = 9;
    layerMask = PlayerController::MonsterLayer();
    transform().SetPosition(startPlayerPos ? PlayerController::Position() : Vector2{});
    if (deleteTime > 0) GameObject::Destroy(gameObject(), deleteTime);
    // Aim: the up axis at the target, or straight down the screen without one.
    Vector2 v(0.0f, 1.0f);
    if (PlayerController* p = PlayerController::instance.Get())
        if (Monster* target = p->targetingMonster.Get()) v = transform().position() - PlayerController::PositionOf(*target);
    // v points from the target back to the shot, so adding 90 degrees turns the up axis to the
    // target. For a target to the right, v is at 180 degrees and the rotation becomes 270.
    transform().SetRotation(std::atan2(v.y, v.x) * Mathf::Rad2Deg + 90.0f);
}

void ArrowSkill::Update() { transform().Translate(transform().up() * (arrivalSpeed * Time::deltaTime())); }

void ArrowSkill::OnTriggerEnter2D(Collider2D& other) {
    if (count != 0 || !other.CompareTag("Monster")) return;
    // Keeps a second contact before the removal from making another explosion.
    count = 1;
    if (boomObject) {
        Vector2 at = other.transform().position();
        if (Rigidbody2D* body = other.attachedRigidbody()) at = body->transform().position();
        GameObject::Instantiate(boomObject, at);
        if (StageController* stage = StageController::instance.Get()) stage->CameraShake();
    }
    GameObject::Destroy(gameObject());
}

void ArrowSkill::OnBecameInvisible() { GameObject::Destroy(gameObject()); }
