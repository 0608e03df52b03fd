/*
 * Strikes a chain of monsters by recursion and draws a bolt for each link. Start runs Spark only
 * on the object that begins a chain; Spark picks a target, recurses from it, then deals damage and
 * spawns the drawn link as the calls unwind. The shared chain_ list tells the searches whom to
 * skip and is copied into struck at the end.
 */
#include "run/runitems/skills/Thunder.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LightningBolt.h"
#include "run/player/PlayerController.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/skills/SkillLook.h"

#include <algorithm>

namespace {
Monster* MonsterOf(Collider2D& c) {
    if (Monster* m = c.GetComponent<Monster>()) return m;
    Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->GetComponent<Monster>() : nullptr;
}
}  // namespace

void Thunder::StartUp() {
    SkillBase::StartUp();
    if (!bolt) bolt = GetComponent<LightningBolt>();
    if (startPlayerPos && bolt) {
        const Vector2 p = PlayerController::Position();
        bolt->SetPoints(p, p + Vector2(0.4f, 0.0f));
    }
}

void Thunder::Start() {
    if (!first) return;
    SkillLook::PlaySound(sound);
    chain_.clear();
    Spark(PlayerController::Position(), count, radius, 0.0f, damagePer);
    // The chain's monsters are still there this frame, even those it killed (they fade out first).
    for (Monster* m : chain_) struck.emplace_back(m);
    chain_.clear();
}

void Thunder::Spark(Vector2 start, int left, float searchRadius, float distance, float dddd) {
    if (left <= 0) return;
    Monster* hit = nullptr;
    for (const RaycastHit2D& h : Physics2D::CircleCastAll(start, searchRadius, Vector2(0.0f, 1.0f), distance, layerMask)) {
        Monster* m = MonsterOf(*h.collider);
        if (m && std::find(chain_.begin(), chain_.end(), m) == chain_.end()) {
            hit = m;
            break;
        }
    }
    if (!hit) return;
    Ref<Monster> target(hit);
    const Vector2 at = PlayerController::PositionOf(*hit);
    // Added before the recursion, so that the deeper searches already skip this monster.
    chain_.push_back(hit);
    // Clamped before the next share is taken: 0.32 passes on 0.288, which the next link raises to
    // 0.3.
    dddd = std::max(dddd, kMinFactor);
    Spark(at, left - 1, kLinkRadius, kLinkDistance, dddd * kFalloff);
    // The deeper links have struck by now and this monster may be gone; its position was read
    // beforehand, so the bolt is drawn either way.
    if (target) {
        if (PlayerController* p = PlayerController::instance.Get()) {
            DamageScope scope(source);
            target->GetDamage(dddd * p->GetSkillDPS(), false);
        }
        SkillLook::Burst(8, at);
    }
    if (thunder) {
        GameObject* seg = GameObject::Instantiate(thunder, at);
        if (Thunder* link = seg ? seg->GetComponent<Thunder>() : nullptr) {
            link->SetPosition(start, at);
            link->first = false;
        }
    }
}

void Thunder::SetPosition(Vector2 start, Vector2 target) {
    if (!bolt) bolt = GetComponent<LightningBolt>();
    if (bolt) {
        bolt->SetPoints(start, target);
        bolt->FireOnce();
    }
    // Start tests this flag, so it must be cleared before the copy's Start runs.
    first = false;
}

void Thunder::Delete() { GameObject::Destroy(gameObject()); }
