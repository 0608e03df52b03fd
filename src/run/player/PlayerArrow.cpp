#include "run/player/PlayerArrow.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/PlayerController.h"
#include "run/RunTuning.h"

#include <cmath>

namespace {
// The monster behind a contact: on the collider's object, or on its body's object for a child shape.
Monster* MonsterOf(Collider2D& other) {
    if (!other.CompareTag("Monster")) return nullptr;
    if (Monster* m = other.GetComponent<Monster>()) return m;
    Rigidbody2D* body = other.attachedRigidbody();
    return body ? body->GetComponent<Monster>() : nullptr;
}
void ShowPicture(const Ref<SpriteRenderer>& r, const std::string& path) {
    if (r && !path.empty()) r->SetSprite(path);
}
// Picture, a fast trigger on the player's shot layer, and a dynamic body (Box2D reports no contact between a
// kinematic arrow and a kinematic monster).
void AddBodyParts(GameObject& go, float colliderRadius) {
    go.layer = LayerMask::NameToLayer("PlayerShot");
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetSprite("Images/Projectiles/Arrow");
    sr->sortingLayer = SpriteRenderer::kLayerDefault;
    sr->sortingOrder = 5;
    auto* rb = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    rb->SetContinuousSensor(true);
    rb->SetSleepingAllowed(false);
    auto* col = go.AddComponent<CircleCollider2D>(colliderRadius);
    col->SetIsTrigger(true);
}
}  // namespace

void PlayerArrow::StartUp() {
    // Unlike other skills a deleteTime of 0 stays 0: pooled arrows live until they are deactivated.
    StartUpCommon();
}

void PlayerArrow::OnEnable() {
    if (!isNotPulling) {
        if (auto* p = PlayerController::instance.Get(); p && !p->arrowSprite.empty()) ChangeSprite(p->arrowSprite);
    }
    OnActivated();
}

void PlayerArrow::OnActivated() {
    if (isNotRotate) return;
    PlayerController* p = PlayerController::instance.Get();
    Monster* target = p ? p->targetingMonster.Get() : nullptr;
    // A target that died since it was chosen leaves the arrow as it was.
    if (!target) return;
    const Vector2 v = transform().position() - PlayerController::PositionOf(*target);
    transform().SetRotation(std::atan2(v.y, v.x) * Mathf::Rad2Deg + 90.0f);
}

void PlayerArrow::Update() {
    if (moving) MovePosition();
    if (maxRange > 0 && PlayerController::instance) {
        const Vector2 d = transform().position() - PlayerController::Position();
        if (d.sqrMagnitude() > maxRange * maxRange) EndFlight();
    }
}

void PlayerArrow::MovePosition() { transform().Translate(transform().up() * (arrivalSpeed * Time::deltaTime())); }

void PlayerArrow::OnTriggerEnter2D(Collider2D& other) {
    // Several contacts can be reported for one step; an arrow whose flight ended takes no more.
    if (!gameObject()->activeInHierarchy()) return;
    if (Monster* m = MonsterOf(other)) OnHitMonster(*m);
}

void PlayerArrow::OnHitMonster(Monster& monster) {
    Ref<Monster> hit(&monster);
    PlayerController* p = PlayerController::instance.Get();
    // The arrow's own factor scales the character's arrow damage (1 for the basic arrow as shipped).
    const float damage = p ? p->GetDPS() * damagePer : 0.0f;
    const Vector2 at = PlayerController::PositionOf(monster);
    {
        DamageScope scope(source);
        monster.GetDamage(damage, true);
    }
    if (boomObject) GameObject::Instantiate(boomObject, at);
    if (isPenetration) return;
    if (p && hit) p->onHitEnemy(*hit);
    EndFlight();
}

void PlayerArrow::OnBecameInvisible() {
    if (gameObject()->activeInHierarchy()) EndFlight();
}

void PlayerArrow::EndFlight() { DestoryArrow(); }

void PlayerArrow::DestoryArrow() {
    if (isNotPulling) {
        // A timed removal already set at start-up stands.
        if (deleteTime <= 0) GameObject::Destroy(gameObject());
        return;
    }
    gameObject()->SetActive(false);  // back to the pool
}

void PlayerArrow::ChangeSprite(const std::string& path) {
    if (!sprite) sprite = GetComponent<SpriteRenderer>();
    ShowPicture(sprite, path);
}

Prefab PlayerArrow::MakeTemplate() {
    return Prefab{"PlayerArrow", [](GameObject& go) {
                      const RunTuning& t = RunTuning::Get();
                      AddBodyParts(go, t.arrowRadius);
                      auto* a = go.AddComponent<PlayerArrow>();
                      a->arrivalSpeed = t.arrowArrivalSpeed;
                      a->damagePer = t.arrowDamagePer;
                      a->isPenetration = t.arrowIsPenetration;
                      a->maxRange = t.arrowMaxRange;
                      a->moving = true;
                      a->isNotPulling = false;
                  }};
}

void PlayerArrow::RegisterPool() {
    if (ObjectPool::HasTemplate("PlayerArrow")) return;
    ObjectPool::Register("PlayerArrow", MakeTemplate());
    ObjectPool::Prewarm("PlayerArrow", RunTuning::Get().arrowPrewarm);
}
