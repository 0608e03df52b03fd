/*
 * Throws an object out, then makes it touchable and may send it homing. Awake switches the
 * collider off, Start runs the tweens and a 1.5 s timer, and SetMove at its end switches the
 * collider on and, for moving drops, lets Update steer.
 */
#include "run/player/JumpObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"

namespace {
void EnableCollider(Collider2D* c, bool on) {
    if (c) c->SetEnabled(on);
}
Collider2D* FindCollider(GameObject& go) { return go.GetComponent<Collider2D>(); }
}  // namespace

namespace {
constexpr float kHomingSpeed = 15.0f;
}

void JumpObject::Awake() {
    if (!col) col = FindCollider(*gameObject());
    EnableCollider(col, false);
}

void JumpObject::Start() {
    // Set before JumpCoin, which passes it to the spin tween as the target angle.
    rotateVal = isFixed ? 0.0f : -720.0f;
    JumpCoin();
    // Equal to the position tweens' 1.5 s, so Update does not start homing while they still move
    // the object.
    Invoke([this] { SetMove(); }, 1.5f);
}

void JumpObject::JumpCoin() {
    GameObject* go = gameObject();
    const Vector2 p = transform().position();
    const float a = Random::Range(-jumpRadius, jumpRadius);
    const float b = Random::Range(-jumpRadius, jumpRadius);
    Transform& t = go->transform();
    mySequence = Sequence::Create();
    mySequence.Append(DOLocalRotate(t, rotateVal, 1.0f, RotateMode::Fast).SetEase(Ease::OutQuint));
    mySequence.Join(DOMoveY(t, p.y + a, 1.5f).SetEase(Ease::OutQuint));
    mySequence.Join(DOMoveX(t, p.x + b, 1.5f).SetEase(Ease::OutQuint));
    mySequence.SetTarget(go);
}

void JumpObject::SetMove() {
    if (isMoving) moveForPlayer = !moveForPlayer;
    // Outside the isMoving test: a drop that does not home must still become touchable where it
    // landed.
    EnableCollider(col, true);
}

void JumpObject::Update() {
    if (!moveForPlayer) return;
    PlayerController* p = PlayerController::instance.Get();
    if (!p) return;
    transform().SetPosition(
        Vector2::MoveTowards(transform().position(), p->transform().position(), kHomingSpeed * Time::deltaTime()));
}

void JumpObject::OnDisable() { mySequence.Kill(); }
