/*
 * Runs a repeating area heal from a coroutine. Each pass works out the amount, queries the circle
 * or box for colliders on layerMask, and passes them to HealAll, which reduces them to distinct
 * monsters. Start must set layerMask and mon before the first pass, which runs ahead of any wait.
 */
#include "run/monsters/HealMonster.h"

#include "run/monsters/Monster.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <vector>

void HealMonster::Start() {
    layerMask = LayerMask::GetMask("Monster");
    mon = GetComponent<Monster>();
    StartCoroutine(Healing());
}

void HealMonster::HitEnemy() { StartCoroutine(Healing()); }

Routine HealMonster::Healing() {
    for (;;) {
        HitSort();
        co_await WaitForSeconds(hit_Interval);
    }
}

void HealMonster::HitSort() {
    // Read on every pass, so a changed damage counts from the next heal: 0.5 x 5 gives 2.5.
    const float damage = mon ? healAmount * static_cast<float>(mon->damage) : 0.0f;
    if (circle)
        HealEnemiesCircleArea(damage, radius);
    else if (rect)
        HealEnemiesRectArea(damage, width, height);
}

void HealMonster::HealAll(const std::vector<Collider2D*>& found, float damage) {
    std::vector<Monster*> healed;
    for (Collider2D* c : found) {
        Monster* m = c->GetComponent<Monster>();
        if (!m && c->attachedRigidbody()) m = c->attachedRigidbody()->GetComponent<Monster>();
        // A monster with several colliders is found several times but healed once per pass.
        if (!m || std::find(healed.begin(), healed.end(), m) != healed.end()) continue;
        healed.push_back(m);
        m->GetHeal(damage);
    }
}

void HealMonster::HealEnemiesCircleArea(float damage, float r) {
    HealAll(Physics2D::OverlapCircleAll(transform().position(), r, layerMask), damage);
}

void HealMonster::HealEnemiesRectArea(float damage, float w, float h) {
    Vector2 c = transform().position();
    // Lifts the centre so the lower edge sits at the healer: height 4 at y 1 covers 1 to 5.
    if (hasOffset) c.y += h * 0.5f;
    HealAll(Physics2D::OverlapBoxAll(c, {w, h}, layerMask), damage);
}
