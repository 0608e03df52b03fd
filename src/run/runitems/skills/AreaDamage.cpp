/*
 * Turns a skill object's area into damage on monsters. Start finds the layer and the SkillBase,
 * then HitEnemy launches a routine that calls HitSort once or several times. HitSort works out the
 * damage and passes it to the circle or box method, which collects the monsters first and hurts
 * them afterwards. The SkillBase supplies the multiplier, the area factor and the damage source,
 * and is read anew at each hit.
 */
#include "run/runitems/skills/AreaDamage.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/player/PlayerController.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/skills/SkillBase.h"

#include <algorithm>
#include <vector>

namespace {
// A collider may sit on a child object, so the Monster is also looked for on the object of its
// attached body.
Monster* MonsterOf(Collider2D& c) {
    if (Monster* m = c.GetComponent<Monster>()) return m;
    Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->GetComponent<Monster>() : nullptr;
}

// Each monster once, as weak references: a hit may kill a monster and start things that touch others.
std::vector<Ref<Monster>> MonstersOf(const std::vector<Collider2D*>& colliders) {
    std::vector<Ref<Monster>> out;
    out.reserve(colliders.size());
    std::vector<Monster*> seen;
    seen.reserve(colliders.size());
    for (Collider2D* c : colliders) {
        Monster* m = MonsterOf(*c);
        if (!m || std::find(seen.begin(), seen.end(), m) != seen.end()) continue;
        seen.push_back(m);
        out.emplace_back(m);
    }
    return out;
}
}  // namespace

void AreaDamage::Start() {
    layerMask = PlayerController::MonsterLayer();
    skill = GetComponent<SkillBase>();
    HitEnemy();
}

void AreaDamage::HitEnemy() {
    // Stopping the running sequence first keeps two from dealing hits side by side.
    sequence_.Stop();
    sequence_ = StartCoroutine(HitSequence());
}

Routine AreaDamage::HitSequence() {
    if (!manyHit) {
        HitSort();
        co_return;
    }
    // With hit_Count 3 and hit_Interval 0.5 the hits land at 0, 0.5 and 1.0 s.
    for (int i = 0; i < hit_Count; ++i) {
        HitSort();
        co_await WaitForSeconds(hit_Interval);
    }
}

void AreaDamage::HitSort() {
    PlayerController* p = PlayerController::instance.Get();
    if (!p || !skill) return;
    const float damage = p->GetSkillDPS() * skill->damagePer;
    // Counts hits even when they find no monster, but not those dropped for lack of a character or
    // skill.
    ++hitsDealt;
    if (circle) HitEnemiesCircleArea(damage, radius);
    else if (rect) HitEnemiesRectArea(damage, width, height);
}

void AreaDamage::HitEnemiesCircleArea(float damage, float r) {
    const float reach = skill ? skill->radius * r : r;
    const auto found = MonstersOf(Physics2D::OverlapCircleAll(transform().position(), reach, layerMask));
    // While this scope lives, the damage is credited to the skill's source.
    DamageScope scope(skill ? skill->source : DamageSource::Arrow());
    for (const Ref<Monster>& m : found)
        if (m) m->GetDamage(damage, IsNotKnuckBack);
}

void AreaDamage::HitEnemiesRectArea(float damage, float w, float h) {
    const float k = skill ? skill->radius : 1.0f;
    const Vector2 size(k * w, k * h);
    Vector2 center = transform().position();
    // With skill radius 1.5, width 2 and height 4 the box is 3 by 6, and its centre moves up by 3.
    if (hasOffset) center.y += size.y * 0.5f;
    const auto found = MonstersOf(Physics2D::OverlapBoxAll(center, size, layerMask));
    DamageScope scope(skill ? skill->source : DamageSource::Arrow());
    for (const Ref<Monster>& m : found)
        if (m) m->GetDamage(damage, IsNotKnuckBack);
}
