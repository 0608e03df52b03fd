#include "app/AutopilotFight.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/BossMonster.h"
#include "run/bosses/BossTuning.h"
#include "run/monsters/ForgeItem.h"
#include "run/monsters/MonsterWeapon.h"
#include "run/monsters/RewardBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/player/HealthOrb.h"
#include "run/player/PlayerController.h"
#include "run/RunTally.h"
#include "run/StageController.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr float kLookAhead = 1.2f;     // seconds of a shot's flight the character looks ahead
constexpr float kShotSight = 9.0f;     // shots nearer than this are watched
constexpr float kMargin = 1.3f;        // a shot passing nearer than this is dodged
constexpr float kPickupSight = 12.0f;
constexpr float kWeaponClear = 3.0f;   // a boss's weapon whose box is nearer than this pushes the character away
constexpr float kWeaponSight = 13.0f;  // weapons are watched from further: a sweep crosses the arena fast
constexpr float kFastWeapon = 8.0f;    // units per second: a weapon this fast is flying, not circling
constexpr float kWeaponLookAhead = 0.9f;
constexpr float kWeaponLine = 1.4f;    // a flying weapon passing nearer than this (beyond its box) is dodged

Arrow* ArrowOf(Collider2D& c) {
    if (Arrow* a = c.GetComponent<Arrow>()) return a;
    Rigidbody2D* b = c.attachedRigidbody();
    return b ? b->GetComponent<Arrow>() : nullptr;
}

BossMonster* StageBoss() {
    StageController* s = StageController::instance.Get();
    if (!s || !s->isBoss) return nullptr;
    return dynamic_cast<BossMonster*>(s->bossMonster.Get());
}
}  // namespace

Vector2 AutopilotFight::DodgeShots(Vector2 me, float* threat) {
    // Where each weapon was last frame, to see where it is flying.
    static std::map<const Collider2D*, Vector2> lastSeen;
    std::map<const Collider2D*, Vector2> seen;
    const float dt = std::max(Time::deltaTime(), 1e-4f);
    Vector2 push;
    float worst = 0;
    for (Collider2D* c : Physics2D::OverlapCircleAll(me, kWeaponSight, LayerMask::GetMask("EnemyShot"))) {
        const Vector2 s = c->transform().position();
        Arrow* a = ArrowOf(*c);
        if (!a) {
            // A weapon or an explosion. Hurled or swept fast at the character: off its line. Otherwise keep
            // well clear of where it is.
            seen[c] = s;
            const auto was = lastSeen.find(c);
            const Vector2 v = was != lastSeen.end() ? (s - was->second) / dt : Vector2();
            const float vv = v.sqrMagnitude();
            // Its reach is its box: a weapon grown to twice its length reaches twice as far.
            const Rect box = c->bounds();
            const Vector2 half{box.width * 0.5f, box.height * 0.5f};
            if (vv > kFastWeapon * kFastWeapon && Vector2::Dot(me - s, v) > 0) {
                const float t = std::min(Vector2::Dot(me - s, v) / vv, kWeaponLookAhead);
                Vector2 off = me - (s + v * t);
                const Vector2 across = Vector2(-v.y, v.x).normalized();
                const float extent = std::fabs(across.x) * half.x + std::fabs(across.y) * half.y;
                const float line = kWeaponLine + extent;
                const float d = off.magnitude();
                if (d < line) {
                    if (d < 0.05f) {
                        // Dead on its line: step aside towards the arena's middle, the same way for every
                        // weapon (a fork and a spear swept from both sides must not cancel out).
                        off = across;
                        const BossMonster* boss = StageBoss();
                        const Vector2 middle = boss ? boss->arenaCenter : me + Vector2(0, 1);
                        if (Vector2::Dot(off, middle - me) < 0) off = off * -1.0f;
                    }
                    push += off.normalized() * (3.0f * (1.0f - d / line) / (t + 0.2f));
                    worst = 1.0f;
                }
                continue;
            }
            // Resting or circling: away from the nearest point of its box, across a long blade rather than
            // along it (a blade lying along a row is about to sweep that row).
            const Vector2 centre{box.x + half.x, box.y + half.y};
            const Vector2 nearest{std::clamp(me.x, box.x, box.x + box.width), std::clamp(me.y, box.y, box.y + box.height)};
            Vector2 away = me - nearest;
            if (away.sqrMagnitude() < 1e-6f) away = me - centre;
            if (half.x > 1.5f * half.y) away = Vector2(0, me.y >= centre.y ? 1.0f : -1.0f);
            else if (half.y > 1.5f * half.x) away = Vector2(me.x >= centre.x ? 1.0f : -1.0f, 0);
            const float d = std::max(away.magnitude(), 0.05f);
            if (d < kWeaponClear) {
                push += away.normalized() * (2.0f * (kWeaponClear - d) / kWeaponClear + 0.5f / d);
                worst = std::max(worst, 1.0f - d / kWeaponClear);
            }
            continue;
        }
        if ((me - s).sqrMagnitude() > kShotSight * kShotSight) continue;
        if (a->IsReflected()) continue;
        const Vector2 v = a->move ? a->transform().up() * a->arrivalSpeed : Vector2();
        const float vv = v.sqrMagnitude();
        float t = vv > 1e-4f ? std::clamp(Vector2::Dot(me - s, v) / vv, 0.0f, kLookAhead) : 0.0f;
        const Vector2 closest = s + v * t;
        Vector2 off = me - closest;
        const float d = off.magnitude();
        if (d > kMargin) continue;
        if (d < 1e-3f) off = vv > 1e-4f ? Vector2(-v.y, v.x) : Vector2(1, 0);  // dead on: step aside
        const float urgency = (1.0f - d / kMargin) / (t + 0.25f);
        push += off.normalized() * urgency;
        worst = std::max(worst, std::min(1.0f, urgency * 0.5f));
    }
    lastSeen = std::move(seen);
    if (threat) *threat = worst;
    // A sky full of shots must not drown out everything else: the dodge is capped.
    const float m = push.magnitude();
    return m > 1.5f ? push * (1.5f / m) : push;
}

Vector2 AutopilotFight::BossAndArena(Vector2 me) {
    StageController* stage = StageController::instance.Get();
    if (!stage || !stage->isBoss) return {};
    Vector2 push;
    if (BossMonster* boss = StageBoss()) {
        const Vector2 to = boss->transform().position() - me;
        const float d = to.magnitude();
        float reach = boss->transform().lossyScale().x * 1.6f + 2.5f;
        // A boss that swings weapons round itself reaches as far as they do.
        for (MonsterWeapon* w : boss->gameObject()->GetComponentsInChildren<MonsterWeapon>())
            reach = std::max(reach, (w->transform().position() - boss->transform().position()).magnitude() + 3.5f);
        if (d < reach) push -= to.normalized() * ((reach - d) / reach * 3.0f);
        else if (d > 7.0f) push += to.normalized() * std::min(2.5f, (d - 7.0f) / 2.0f);
        // Keep to the middle of the arena, and lean back in hard near the wall.
        const BossTuning& t = BossTuning::Get();
        const Vector2 local = me - boss->arenaCenter;
        if (local.magnitude() > 4.0f) push -= local.normalized() * std::min(1.0f, (local.magnitude() - 4.0f) / 6.0f);
        const float hx = t.arenaWidth * 0.5f - 3.0f, hy = t.arenaHeight * 0.5f - 3.0f;
        if (local.x > hx) push.x -= (local.x - hx) * 2.0f;
        if (local.x < -hx) push.x += (-hx - local.x) * 2.0f;
        if (local.y > hy) push.y -= (local.y - hy) * 2.0f;
        if (local.y < -hy) push.y += (-hy - local.y) * 2.0f;
    }
    return push;
}

Vector2 AutopilotFight::Pickups(Vector2 me, bool* urgent) {
    PlayerController* p = PlayerController::instance.Get();
    if (!p) return {};
    const float health = p->playerStatus.maxHealth > 0 ? p->playerStatus.currentHealth / p->playerStatus.maxHealth : 1.0f;
    const bool hurt = health < 0.75f;
    Vector2 best;
    float bestScore = 0;
    for (Collider2D* c : Physics2D::OverlapCircleAll(me, kPickupSight, LayerMask::GetMask("Pickup"))) {
        GameObject* o = c->gameObject();
        float want = 0;
        if (o->GetComponent<RewardBox>()) want = 3.0f;
        else if (o->GetComponent<ForgeItem>()) want = 1.5f;
        else if (hurt && o->GetComponent<HealthOrb>()) want = health < 0.5f ? 8.0f : 4.0f;
        if (want <= 0) continue;
        const Vector2 to = c->transform().position() - me;
        const float score = want / (1.0f + to.magnitude());
        if (score > bestScore) {
            bestScore = score;
            best = to.normalized();
            if (urgent) *urgent = want >= 8.0f;
        }
    }
    return best;
}

void AutopilotFight::Report(nlohmann::ordered_json& r) {
    const RunTally::Boss& b = RunTally::boss;
    nlohmann::ordered_json boss = nullptr;
    if (b.placed) {
        boss = {{"name", b.name},
                {"displayName", b.displayName},
                {"killed", b.killed},
                {"seconds", b.killed ? std::round((b.diedAt - b.placedAt) * 100.0f) / 100.0f : 0.0f},
                {"highestPhase", b.highestPhase},
                {"shots", b.shots}};
    }
    r["boss"] = boss;
    r["enemyShots"] = RunTally::enemyShots;
    r["zones"] = RunTally::zonesEntered;
    r["elitesKilled"] = RunTally::elitesKilled;
    r["rewardBoxes"] = RunTally::rewardBoxesOpened;
    r["goldFound"] = std::round(RunTally::goldFound * 100.0f) / 100.0f;
    // What hurt the character, the most damage first, and its last hits.
    std::vector<std::pair<std::string, RunTallyHurt>> hurt(RunTally::hurtBy.begin(), RunTally::hurtBy.end());
    std::stable_sort(hurt.begin(), hurt.end(), [](const auto& a, const auto& b) { return a.second.damage > b.second.damage; });
    nlohmann::ordered_json taken = nlohmann::ordered_json::object();
    for (const auto& [source, h] : hurt) taken[source] = {{"hits", h.hits}, {"damage", std::round(h.damage)}};
    r["damageTaken"] = taken;
    nlohmann::ordered_json last = nlohmann::ordered_json::array();
    for (const RunTallyHit& h : RunTally::lastHits)
        last.push_back({{"at", std::round(h.at * 100.0f) / 100.0f}, {"source", h.source}, {"damage", std::round(h.damage)}});
    r["lastHits"] = last;
}
