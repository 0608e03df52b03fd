/*
 * Moves an enemy shot each physics step and ends its flight on contact, on leaving the view, at
 * its range limit or when its lifetime runs out. Most endings pass through DeactiveDelay, which
 * sets ended_; the step, the contact handler and the skill queries test that flag, so a finished
 * flight does nothing more until OnEnable clears it. A reflected shot ignores the player and
 * instead searches for monsters after every move.
 */
#include "run/bosses/Arrow.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunTally.h"
#include "run/player/PlayerController.h"

#include <cmath>

namespace {
// The Monster may sit on the collider's own object or on the object of the rigidbody it belongs
// to, so both are tried.
Monster* MonsterOf(Collider2D& c) {
    if (Monster* m = c.GetComponent<Monster>()) return m;
    Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->GetComponent<Monster>() : nullptr;
}
template <class T>
T* OnColliderOrBody(Collider2D& c) {
    if (T* t = c.GetComponent<T>()) return t;
    Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->GetComponent<T>() : nullptr;
}
}  // namespace

// [SECTION] Lifecycle -----------------------------------------------------------------------------------------

void Arrow::Awake() {
    render = GetComponent<SpriteRenderer>();
    CreationStep();
}

void Arrow::CreationStep() {
    // Scheduled once per object, from Awake, so destroyTime has to be set by then to have a timer.
    if (!isNotPulling && destroyTime > 0) Invoke([this] { DeactiveDelay(); }, destroyTime);
}

void Arrow::OnEnable() {
    // A new flight (a pooled shot handed out again). Damage, speed, picture and angle stay as they were
    // until the shooter sets them.
    ended_ = false;
    // Without this reset, a shot reflected in its last flight would pass through the player in the
    // next one.
    reflected_ = false;
    reflectDamage_ = 0;
}

void Arrow::OnDisable() {
    // A pooled shot with a lifetime serves once: it does not go back to the pool for another flight.
    if (!isNotPulling && destroyTime > 0) GameObject::Destroy(gameObject());
}

void Arrow::FixedUpdate() {
    if (ended_) return;
    MovePosition();
    if (reflected_) HitMonstersIfReflected();
    if (maxRange > 0 && PlayerController::instance) {
        const Vector2 d = transform().position() - PlayerController::Position();
        // Squared lengths are compared, which spares a square root: the default range of 26 ends
        // the shot beyond 676.
        if (d.sqrMagnitude() > maxRange * maxRange) {
            if (isNotPulling) GameObject::Destroy(gameObject());
            else DeactiveDelay();
        }
    }
}

void Arrow::MovePosition() {
    if (!move) return;
    Transform& t = transform();
    // At speed 5 and a physics step of 0.02 s, this moves the shot 0.1 units.
    t.SetLocalPosition(t.localPosition() + Vector2::FromAngle(t.localRotation()) * (arrivalSpeed * Time::fixedDeltaTime));
}

// [SECTION] Contact and the end of a flight -------------------------------------------------------------------

void Arrow::OnTriggerEnter2D(Collider2D& other) {
    if (ended_ || reflected_ || !gameObject()->activeInHierarchy()) return;
    if (other.CompareTag("Player")) HitPlayer();
}

void Arrow::HitPlayer() {
    if (auto* p = PlayerController::instance.Get()) {
        // Set before the damage call, so that the source is already in place when the hit is
        // processed.
        RunTally::pendingSource = firedBy;
        p->GetDamage(damage);
    }
    DeactiveDelay();
}

void Arrow::OnBecameInvisible() {
    // A shot that is already inactive is left as it is, so a one-off deactivated by a hit is not
    // destroyed from here.
    if (!gameObject()->activeInHierarchy()) return;
    if (isNotPulling)
        GameObject::Destroy(gameObject());
    else
        DeactiveDelay();
}

void Arrow::DeactiveDelay() {
    // Set before SetActive, which runs OnDisable, so other callbacks of the same step already see
    // the flight as over.
    ended_ = true;
    gameObject()->SetActive(false);
}

// [SECTION] Aim -----------------------------------------------------------------------------------------------

float Arrow::AimAngle(Vector2 from, Vector2 to) {
    const Vector2 v = to - from;
    if (v.sqrMagnitude() == 0) return 0;
    // atan2 measures from the right-hand axis while shots fly along their up axis, hence the 90
    // degrees taken off. A target straight above gives 90 - 90 = 0, one to the right gives 0 - 90
    // = -90, the same heading as 270.
    return std::atan2(v.y, v.x) * 57.29578f - 90.0f;
}

void Arrow::SetDamAndSpeed(int dam, float speed) {
    damage = static_cast<float>(dam);
    arrivalSpeed = speed;
}

void Arrow::SetDamageMulti(float dam) { damage = std::trunc(damage * dam); }

void Arrow::SetRotation(float rotate) { transform().SetRotation(transform().rotation() + rotate); }

void Arrow::TargetSetting(float ran) {
    transform().SetRotation(AimAngle(transform().position(), PlayerController::Position()) + ran);
}

// [SECTION] Skills against enemy fire -------------------------------------------------------------------------

std::vector<Arrow*> Arrow::InCircle(Vector2 center, float radius) {
    std::vector<Arrow*> out;
    for (Collider2D* c : Physics2D::OverlapCircleAll(center, radius, LayerMask::GetMask("EnemyShot"))) {
        Arrow* a = OnColliderOrBody<Arrow>(*c);
        if (!a || a->ended_ || !a->gameObject()->activeInHierarchy()) continue;
        bool seen = false;
        // A shot with several colliders in the circle turns up once for each, but is returned
        // once.
        for (Arrow* o : out) seen = seen || o == a;
        if (!seen) out.push_back(a);
    }
    return out;
}

void Arrow::Reflect(float monsterDamage) {
    reflected_ = true;
    reflectDamage_ = monsterDamage;
    transform().SetRotation(transform().rotation() + 180.0f);
}

bool Arrow::Reflect(Vector2 from) {
    if (reflected_ || ended_ || !gameObject()->activeInHierarchy()) return false;
    PlayerController* p = PlayerController::instance.Get();
    reflected_ = true;
    // Without a player, the shot's own damage is used.
    reflectDamage_ = p ? p->GetSkillDPS() : damage;
    const Vector2 at = transform().position();
    // Aiming from the centre to the shot gives the outward heading. Within 0.001 units of the
    // centre there is no usable direction, so the shot is simply turned round.
    if ((at - from).sqrMagnitude() > 1e-6f) transform().SetRotation(AimAngle(from, at));
    else transform().SetRotation(transform().rotation() + 180.0f);
    return true;
}

void Arrow::HitMonstersIfReflected() {
    // Enemy shots make no contacts with monsters (layer table), so a reflected one looks for them itself.
    float r = 0.2f;
    // Half the collider's width, at least 0.05: a width of 0.6 searches a radius of 0.3. The 0.2
    // applies when there is no collider.
    if (const auto* c = GetComponent<Collider2D>()) r = std::max(0.05f, c->bounds().width * 0.5f);
    for (Collider2D* c : Physics2D::OverlapCircleAll(transform().position(), r, LayerMask::GetMask("Monster"))) {
        // Dying monsters are skipped so they cannot use up the shot; the first live one takes the
        // hit and the search stops.
        if (Monster* m = MonsterOf(*c); m && !m->isDie) {
            m->GetDamage(reflectDamage_, false);
            DeactiveDelay();
            return;
        }
    }
}
