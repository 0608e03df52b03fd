/*
 * Brings experience to the player along two paths that both end in GetExp. A dropped stone goes
 * from Start's push tween to homing in FixedUpdate, which the tween's completion switches on, and
 * is taken by distance. A resting stone skips the push and is taken by its trigger, though
 * MoveToPlayer can set it homing too. isStop picks the path, so it must be set before Start runs.
 */
#include "run/player/ExpStone.h"

#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"
#include "run/RunTuning.h"

namespace {
bool IsPlayer(Collider2D& other) { return other.CompareTag("Player"); }
// Picture and a standalone trigger on the pickup layer (the player's dynamic body makes the contact).
void AddBodyParts(GameObject& go, float colliderRadius) {
    go.layer = LayerMask::NameToLayer("Pickup");
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetSprite("Images/Pickups/ExpStone_0");
    sr->sortingLayer = SpriteRenderer::kLayerGround;
    auto* col = go.AddComponent<CircleCollider2D>(colliderRadius);
    col->SetIsTrigger(true);
}
}  // namespace

namespace {
constexpr float kPushDistance = 2.0f;  // the jump away from the player before homing
constexpr float kPushTime = 0.4f;
constexpr float kHomingSpeed = 12.0f;   // world units per second
constexpr float kCollectDistance = 0.3f;

// Held in a function so that it exists on first use, whatever the order in which static objects
// are built.
Prefab& CustomTemplate() {
    static Prefab custom;
    return custom;
}
}  // namespace

void ExpStone::Start() {
    if (isStop) return;
    isMoving = false;
    const Vector2 from = transform().position();
    const Vector2 away = (from - PlayerController::Position()).normalized();
    DOMove(transform(), from + away * kPushDistance, kPushTime)
        .SetEase(Ease::OutCirc)
        .OnComplete([this] { isMoving = true; });  // the tween dies with its target, this component's object
}

void ExpStone::FixedUpdate() {
    if (!isMoving || collected_) return;
    PlayerController* p = PlayerController::instance.Get();
    if (!p) return;
    const Vector2 target = p->transform().position();
    const Vector2 next = Vector2::MoveTowards(transform().position(), target, kHomingSpeed * Time::fixedDeltaTime);
    transform().SetPosition(next);
    // Measured after the step: MoveTowards stops at the target, so a long step ends at distance 0
    // and still collects instead of flying past.
    if (Vector2::Distance(next, target) < kCollectDistance) GetExp();
}

void ExpStone::OnTriggerEnter2D(Collider2D& other) {
    // A homing stone is collected only by coming close; touching takes only resting ones.
    if (isStop && IsPlayer(other)) GetExp();
}

void ExpStone::GetExp() {
    // A resting stone sent homing keeps isStop, so touch and distance can both call this; only the
    // first call counts.
    if (collected_) return;
    collected_ = true;
    isMoving = false;
    if (auto* p = PlayerController::instance.Get()) p->GetExp(exp);
    GameObject::Destroy(gameObject());
}

void ExpStone::MoveToPlayer() { isMoving = true; }

ExpStone* ExpStone::Drop(Vector2 position, bool isStop, Transform* parent) {
    GameObject* go = GameObject::Instantiate(Template(), position, parent);
    if (!go) return nullptr;
    ExpStone* stone = go->GetComponent<ExpStone>();
    // Set before the stone's first frame, since Start reads it to decide whether to jump.
    if (stone) stone->isStop = isStop;
    return stone;
}

void ExpStone::SetTemplate(Prefab prefab) { CustomTemplate() = std::move(prefab); }

const Prefab& ExpStone::Template() {
    // Checked on each call, so SetTemplate takes effect with the next Drop, and an empty prefab
    // falls through to the built-in one, which is made once and kept.
    if (CustomTemplate()) return CustomTemplate();
    static const Prefab builtIn = MakeTemplate();
    return builtIn;
}

Prefab ExpStone::MakeTemplate() {
    return Prefab{"ExpStone", [](GameObject& go) {
                      const RunTuning& t = RunTuning::Get();
                      AddBodyParts(go, t.expStoneRadius);
                      go.AddComponent<ExpStone>()->exp = t.expStoneExp;
                  }};
}
