#include "run/monsters/EleteMovement.h"

#include "run/monsters/Monster.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"

void EleteMovement::Initializing(Monster& m) {
    isGoback = false;
    BasicMovement::Initializing(m);
}

void EleteMovement::MoveToPlayer() {
    Monster* m = mon.Get();
    if (!m) return;
    const Vector2 p = m->transform().position();
    if (Vector2::Distance(PlayerController::Position(), p) < radius) {
        // Repeats every step while the player stays near, so the elite holds its ground; a dormant elite
        // wakes when the last of these holds ends.
        StopMoving(3.0f);
        return;
    }
    if (Component* sp = spawner.Get()) {
        if (Vector2::Distance(sp->transform().position(), p) > SpawnerBoxSize(*sp).x + 10.0f) {
            GoBackSpawner();
            return;
        }
    }
    if (isMoving && !isGoback) BasicMovement::MovingFunc();
}

void EleteMovement::GoBackSpawner() {
    Monster* m = mon.Get();
    Component* sp = spawner.Get();
    if (!m || !sp) return;
    isGoback = true;
    m->isSleeping = true;
    isMoving = false;
    // Called again every step while the elite is beyond the leash: each call restarts the walk from where
    // the elite is, so only the newest one may finish it.
    goBack_.Kill();
    std::weak_ptr<BasicMovement> weak = weak_from_this();
    goBack_ = DOMove(m->transform(), sp->transform().position(), 5.0f).SetEase(Ease::Linear).OnComplete([weak] {
        if (auto self = std::static_pointer_cast<EleteMovement>(weak.lock())) self->isGoback = false;
    });
}
