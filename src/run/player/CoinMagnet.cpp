/*
 * Throws a coin out with a tweened jump, then steers it to the player and pays its value once.
 * Start launches the jump and sets a timer; when that fires, Update takes over the position from
 * the tweens. The trigger callback works in both phases, so a coin can be collected while the jump
 * is still running. collected_ then shuts out a second payment and further homing.
 */
#include "run/player/CoinMagnet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"
#include "run/RunTally.h"
#include "shell/GameController.h"
#include "run/RunTuning.h"

namespace {
bool IsPlayer(Collider2D& other) { return other.CompareTag("Player"); }
void PayMoney(float amount) {
    if (GameController::instance) GameController::instance->GetMoney(amount);
}
}  // namespace

namespace {
constexpr float kHomingSpeed = 20.0f;
}

void CoinMagnet::Start() { JumpCoin(); }

void CoinMagnet::JumpCoin() {
    GameObject* go = gameObject();
    const Vector2 p = transform().position();
    // Each axis draws its own offset, so with jumpRadius 1.5 the landing point lies in a 3 by 3
    // square around the start, not in a circle.
    const float a = Random::Range(-jumpRadius, jumpRadius);
    const float b = Random::Range(-jumpRadius, jumpRadius);
    Transform& t = go->transform();
    mySequence = Sequence::Create();
    mySequence.Append(DOLocalRotate(t, -720.0f, 1.0f, RotateMode::Fast).SetEase(Ease::OutQuint));
    mySequence.Join(DOMoveY(t, p.y + a, 1.5f).SetEase(Ease::OutQuint));
    mySequence.Join(DOMoveX(t, p.x + b, 1.5f).SetEase(Ease::OutQuint));
    mySequence.SetTarget(go);
    // Same length as the position tweens: homing sooner would have Update and the tweens both
    // writing the position.
    Invoke([this] { SetMove(); }, 1.5f);
}

// Flips rather than sets, so a second JumpCoin would switch homing off again when its timer fires.
void CoinMagnet::SetMove() { moveForPlayer = !moveForPlayer; }

void CoinMagnet::Update() {
    if (!moveForPlayer || collected_) return;
    PlayerController* p = PlayerController::instance.Get();
    if (!p) return;
    transform().SetPosition(
        Vector2::MoveTowards(transform().position(), p->transform().position(), kHomingSpeed * Time::deltaTime()));
}

void CoinMagnet::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlayer(other)) Collect();
}

void CoinMagnet::Collect() {
    if (collected_) return;
    collected_ = true;
    PayMoney(value);
    RunTally::goldFound += value;
    // A touch can come in mid-jump, so the running tweens are stopped before their target goes.
    mySequence.Kill();
    GameObject::Destroy(gameObject());
}

Prefab CoinMagnet::MakeTemplate() {
    return Prefab{"Coin", [](GameObject& go) {
                      const RunTuning& t = RunTuning::Get();
                      go.layer = LayerMask::NameToLayer("Pickup");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite("Images/Pickups/Coin");
                      sr->sortingLayer = SpriteRenderer::kLayerGround;
                      go.AddComponent<CircleCollider2D>(t.pickupRadius)->SetIsTrigger(true);
                      auto* coin = go.AddComponent<CoinMagnet>();
                      coin->jumpRadius = t.coinJumpRadius;
                      coin->magnetRadius = t.coinMagnetRadius;
                  }};
}
