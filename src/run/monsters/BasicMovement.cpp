/*
 * Moves a monster towards or away from the player by computing a target one step off and
 * commanding its body there. Initializing binds the monster, spawner and body that the other
 * methods use. isMoving gates the walk: StopMoving clears it and a routine on the shared host sets
 * it again after the given time.
 */
#include "run/monsters/BasicMovement.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/player/PlayerController.h"
#include "shell/CoroutineHelper.h"

#include <cassert>

namespace {
// The hold runs on the shared host and owns its movement object, so it may outlive the monster; it touches
// nothing else. Holds overlap freely: each switches the movement back on at its own end.
Routine Hold(std::shared_ptr<BasicMovement> self, float time) {
    self->isMoving = false;
    co_await WaitForSeconds(time);
    self->isMoving = true;
}
}  // namespace

// Clears isSleeping whichever value is passed, so switching movement off also wakes the monster.
void BasicMovement::SetMoving(bool mov) {
    isMoving = mov;
    if (Monster* m = mon.Get()) m->isSleeping = false;
}

void BasicMovement::StopMoving(float time) {
    isMoving = false;
    std::shared_ptr<BasicMovement> self = weak_from_this().lock();
    assert(self && "StopMoving on a movement not owned by a shared_ptr (create it with std::make_shared)");
    if (!self) return;
    CoroutineHelper::Run(Hold(std::move(self), time));
}

// The references are set before MoveToPlayer because that call already takes a step. It is
// virtual, so an override must have its own state ready before calling this base version.
void BasicMovement::Initializing(Monster& m) {
    isMoving = true;
    mon = &m;
    spawner = m.mySpawner;
    rgbd2D = m.rb;
    MoveToPlayer();
}

void BasicMovement::MoveToPlayer() {
    if (isMoving) MovingFunc();
}

void BasicMovement::MovingFunc() {
    Monster* m = mon.Get();
    if (!m) return;
    const Vector2 p = m->transform().position();
    const Vector2 towards = (PlayerController::Position() - p).normalized();
    // Speed times the physics step gives the distance: 1.5 units per second at a 0.02 s step moves
    // 0.03 units.
    CommandMove(p + towards * speed * Time::fixedDeltaTime);
}

// Does not check isMoving, so it also pushes a monster that is being held. The push scales with
// speed, so faster monsters are thrown farther.
void BasicMovement::KnuckBack() {
    Monster* m = mon.Get();
    if (!m) return;
    const Vector2 p = m->transform().position();
    const Vector2 away = (p - PlayerController::Position()).normalized();
    CommandMove(p + away * speed * 10.0f * Time::fixedDeltaTime);
}

// Picks a point in the box centred on the spawner: a 10 by 6 box gives offsets within 5 and 3.
// Without a collider the size is zero and the point is the spawner's own position.
void BasicMovement::MovetoRandom() {
    Component* sp = spawner.Get();
    if (!sp) return;
    const Vector2 size = SpawnerBoxSize(*sp);
    const float a = Random::Range(-size.x / 2.0f, size.x / 2.0f);
    const float b = Random::Range(-size.y / 2.0f, size.y / 2.0f);
    targetPos = sp->transform().position() + Vector2(a, b);
}

Vector2 BasicMovement::MonsterPosition() const {
    Monster* m = mon.Get();
    return m ? m->transform().position() : Vector2{};
}

void BasicMovement::CommandMove(Vector2 target) {
    if (Rigidbody2D* body = rgbd2D.Get()) {
        body->MovePosition(target);
    } else if (Monster* m = mon.Get()) {
        m->transform().SetPosition(target);
    }
}

Vector2 BasicMovement::SpawnerBoxSize(const Component& sp) {
    const BoxCollider2D* box = sp.gameObject()->GetComponent<BoxCollider2D>();
    return box ? box->size() : Vector2{};
}
