/*
 * Builds the recipes for enemy projectiles: each function reads BossTuning when called and returns
 * a Prefab whose lambda keeps its own copy of the values and assembles the object later. The
 * lambdas share two steps, AddShotParts for picture, body and trigger and AddArrow for flight and
 * damage, and add their own parts or heading around them. RegisterPools hands the two pooled
 * recipes to ObjectPool; the others are not registered there.
 */
#include "run/bosses/ArrowTemplates.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/BossTuning.h"
#include "run/bosses/EnemyTimeBoom.h"
#include "run/bosses/SplitArrow.h"
#include "run/bosses/StopArrow.h"
#include "run/bosses/ZigZagArrow.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace {
// Picture, layer, body and trigger of every shot.
void AddShotParts(GameObject& go, const BossTuning::Shot& s, int order = 6) {
    go.layer = LayerMask::NameToLayer("EnemyShot");
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetSprite(s.sprite);
    sr->sortingLayer = SpriteRenderer::kLayerDefault;
    sr->sortingOrder = order;
    // Scales the picture so that its longer side equals s.size and its proportions are kept: a 2
    // by 4 picture with size 1 is scaled by 0.25 to 0.5 by 1. Without a picture the size is left
    // alone, and the check on the longer side avoids a division by zero.
    if (const auto& pic = sr->sprite()) {
        const Vector2 w = pic->worldSize();
        const float longer = std::max(w.x, w.y);
        if (longer > 0) sr->SetSize(w * (s.size / longer));
    }
    auto* rb = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    rb->SetSleepingAllowed(false);
    go.AddComponent<CircleCollider2D>(s.colliderRadius)->SetIsTrigger(true);
}

// T is Arrow or a class with the same fields, such as EnemyTimeBoom. oneOff goes into
// isNotPulling, so pooled shots must pass false; with moving false the shot starts with move off
// and waits for other code to set it.
template <class T = Arrow>
T* AddArrow(GameObject& go, const BossTuning::Shot& s, bool oneOff, bool moving = true) {
    auto* a = go.AddComponent<T>();
    a->arrivalSpeed = s.arrivalSpeed;
    a->damage = s.damage;
    a->maxRange = s.maxRange;
    a->isNotPulling = oneOff;
    a->move = moving;
    return a;
}

Prefab Pooled(const char* name, const BossTuning::Shot& s) {
    return Prefab{name, [s](GameObject& go) {
                      AddShotParts(go, s);
                      AddArrow(go, s, /*oneOff=*/false);
                  }};
}

Prefab OneOff(const char* name, const BossTuning::Shot& s, bool moving = true) {
    return Prefab{name, [s, moving](GameObject& go) {
                      AddShotParts(go, s);
                      AddArrow(go, s, /*oneOff=*/true, moving);
                  }};
}
}  // namespace

Prefab ArrowTemplates::EnemyFire() { return Pooled(kEnemyFire, BossTuning::Get().enemyFire); }
Prefab ArrowTemplates::BossFire() { return Pooled(kBossFire, BossTuning::Get().bossFire); }
Prefab ArrowTemplates::Fragment() { return OneOff("Fragment", BossTuning::Get().fragment); }
Prefab ArrowTemplates::Stone() { return OneOff("Stone", BossTuning::Get().stone, /*moving=*/false); }

Prefab ArrowTemplates::Heavy() {
    const BossTuning& t = BossTuning::Get();
    // Made with no rotation of its own, the heavy shot flies along this heading (down the arena).
    return Prefab{"Heavy", [s = t.heavy, heading = t.heavyHeading](GameObject& go) {
                      AddShotParts(go, s);
                      AddArrow(go, s, /*oneOff=*/true);
                      go.transform().SetRotation(heading);
                  }};
}

Prefab ArrowTemplates::Missile() {
    const BossTuning& t = BossTuning::Get();
    return Prefab{"Missile", [s = t.missile, heading = t.missileHeading](GameObject& go) {
                      AddShotParts(go, s);
                      AddArrow(go, s, /*oneOff=*/true, /*moving=*/false);
                      go.transform().SetRotation(heading);
                  }};
}

Prefab ArrowTemplates::StopArrow() {
    const BossTuning& t = BossTuning::Get();
    return Prefab{"StopArrow", [s = t.stopArrow, stop = t.stopSec, term = t.termSec](GameObject& go) {
                      AddShotParts(go, s);
                      // The leading :: is needed: inside this function the plain name StopArrow
                      // means the member function, not the component class.
                      auto* a = AddArrow<::StopArrow>(go, s, /*oneOff=*/true);
                      a->stopSec = stop;
                      a->termSec = term;
                  }};
}

Prefab ArrowTemplates::ZigZag() {
    const BossTuning& t = BossTuning::Get();
    return Prefab{"ZigZagArrow", [s = t.zigZagArrow, sweep = t.zigZagSpeed](GameObject& go) {
                      AddShotParts(go, s);
                      AddArrow(go, s, /*oneOff=*/true);
                      go.AddComponent<ZigZagArrow>()->speed = sweep;
                  }};
}

Prefab ArrowTemplates::Split() {
    const BossTuning& t = BossTuning::Get();
    // Fragment() is called inside the lambda, so the fragments take the tuning in force when a
    // split arrow is built, while s was fixed when Split() was called.
    return Prefab{"SplitArrow", [s = t.splitArrow](GameObject& go) {
                      AddShotParts(go, s);
                      // Before the Arrow: the Arrow's own hit ends the object (see SplitArrow.h).
                      go.AddComponent<SplitArrow>()->arrow = Fragment();
                      AddArrow(go, s, /*oneOff=*/true);
                  }};
}

Prefab ArrowTemplates::Explosion() {
    const BossTuning& t = BossTuning::Get();
    BossTuning::Shot s;
    s.sprite = "Images/Fx/Explosion";
    // The picture spans the diameter so that it matches the trigger circle: a radius of 1.5 gives
    // a size of 3. Fields not set here keep the defaults of BossTuning::Shot.
    s.size = t.explosionRadius * 2.0f;
    s.colliderRadius = t.explosionRadius;
    s.maxRange = 0;
    return Prefab{"Explosion", [s](GameObject& go) {
                      AddShotParts(go, s, 7);
                      AddArrow(go, s, /*oneOff=*/true, /*moving=*/false);
                  }};
}

Prefab ArrowTemplates::Bomb() {
    const BossTuning& t = BossTuning::Get();
    return Prefab{"Bomb", [s = t.bomb, heading = t.bombHeading, time = t.boomTime, life = t.explosionLife](GameObject& go) {
                      AddShotParts(go, s);
                      auto* b = AddArrow<EnemyTimeBoom>(go, s, /*oneOff=*/true);
                      b->Boom = Explosion();
                      b->boomTime = time;
                      b->boomLife = life;
                      go.transform().SetRotation(heading);
                  }};
}

void ArrowTemplates::RegisterPools() {
    const BossTuning& t = BossTuning::Get();
    // A tag that already has a template is skipped, so a later call keeps the first template with
    // the values it captured then.
    if (!ObjectPool::HasTemplate(kEnemyFire)) ObjectPool::Register(kEnemyFire, EnemyFire());
    if (!ObjectPool::HasTemplate(kBossFire)) ObjectPool::Register(kBossFire, BossFire());
    // Only the shortfall is built: with a prewarm of 30 and 12 free, 18 more are made; with 40
    // free the difference is -10 and max turns it into 0.
    ObjectPool::Prewarm(kEnemyFire, std::max(0, t.enemyFire.prewarm - ObjectPool::FreeCount(kEnemyFire)));
    ObjectPool::Prewarm(kBossFire, std::max(0, t.bossFire.prewarm - ObjectPool::FreeCount(kBossFire)));
}
