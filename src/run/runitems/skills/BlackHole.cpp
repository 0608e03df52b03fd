/*
 * Runs two things side by side: the Life routine scales the hole up and down, and FixedUpdate
 * pulls monsters within a reach taken from that same scale, so the pull area grows and shrinks
 * with the picture.
 */
#include "run/runitems/skills/BlackHole.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"

#include <algorithm>

Vector2 BlackHole::PullStep(Vector2 hole, Vector2 monster, float dt) {
    // At distance 2 and a step of 0.02 s the monster moves 0.08 units.
    const Vector2 to = hole - monster;
    return to * (dt * to.magnitude());
}

void BlackHole::Start() { StartCoroutine(Life()); }

Routine BlackHole::Life() {
    const float half = duration * 0.5f;
    DOScale(transform(), radius, half).SetEase(Ease::OutCirc);
    // With duration 3 the hole grows for 1.5 s, holds 0.5 s and shrinks for 1.5 s. The inherited
    // deleteTime also runs, so it must outlast duration + 0.5.
    co_await WaitForSeconds(half + 0.5f);
    DOScale(transform(), 0.0f, half).SetEase(Ease::InCirc);
    co_await WaitForSeconds(half);
    // One frame more, so the shrink has set its end value (tweens update after routines).
    co_await NextFrame();
    GameObject::Destroy(gameObject());
}

void BlackHole::FixedUpdate() {
    const Vector2 s = transform().lossyScale();
    const float reach = pullRadius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (reach <= 0.01f) return;
    const Vector2 hole = transform().position();
    const float dt = Time::fixedDeltaTime;
    for (Monster* m : PlayerController::MonstersInCircle(hole, reach)) {
        const Vector2 at = m->transform().position();
        const Vector2 next = at + PullStep(hole, at, dt);
        if (Rigidbody2D* body = m->rb.Get()) body->MovePosition(next);
        else m->transform().SetPosition(next);
    }
}
