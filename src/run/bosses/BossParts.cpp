/*
 * Fits out a boss's object from its tuning: AddCommon puts on the picture, body, trigger and
 * animator, Tune copies the tuned values into the boss class, and BossParts::Add calls them in
 * that order with the class added in between.
 */
#include "run/bosses/BossParts.h"

#include "run/bosses/BossAnimator.h"
#include "run/bosses/BossKinds.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

void BossParts::AddCommon(GameObject& go, const BossTuning::Boss& b) {
    go.tag = "Monster";
    go.layer = LayerMask::NameToLayer("Monster");
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetSprite("Images/Bosses/" + b.name);
    sr->SetSize({b.size, b.size});
    sr->sortingOrder = 2;
    sr->material().EnableKeyword(Material::kDistort);
    auto* rb = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    rb->SetSleepingAllowed(false);
    go.AddComponent<CircleCollider2D>(b.colliderRadius)->SetIsTrigger(true);
    // Has to be on the object before BossMonster::CreationStep, which looks it up once.
    go.AddComponent<BossAnimator>()->windUp = b.windUp;
}

void BossParts::Tune(BossMonster& boss, const BossTuning::Boss& b, int look) {
    // CreationStep remembers patternCool as the pause that phase 3 halves, so the tuned value has
    // to be in place by then.
    boss.patternCool = b.patternCool;
    boss.plusSpeed = b.plusSpeed;
    boss.displayName = b.displayName;
    const BossKind* kind = BossKinds::Find(b.name);
    // A name with no registered kind is used as the class name itself.
    boss.bossName = kind ? kind->className : b.name;
    boss.arrowImage = "Images/Projectiles/BossShot_" + std::to_string(look);
    // Skill sounds: barrage, heavy shot, minions, stepped row (the run's effects 39 to 42, data/audio.json).
    boss.skillClip = {39, 40, 41, 42};
}
