/*
 * Grows the burst's picture and turns back enemy shots, once on Start and again every physics
 * step, so shots that arrive later are caught too. The full radius counts from the beginning,
 * while the picture is still growing.
 */
#include "run/runitems/skills/ReflectSkill.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/skills/Reflectable.h"

namespace {
int EnemyShotMask() {
    static const int mask = [] {
        const int layer = LayerMask::NameToLayer("EnemyShot");
        // A missing layer gives mask 0, which switches reflecting off.
        return layer >= 0 ? LayerMask::Bit(layer) : 0;
    }();
    return mask;
}
}  // namespace

void ReflectSkill::Start() {
    DOScale(transform(), radius * kScalePerRadius, kGrowTime);
    ReflectShots();
}

void ReflectSkill::FixedUpdate() { ReflectShots(); }

int ReflectSkill::ReflectShots() {
    const int mask = EnemyShotMask();
    if (mask == 0) return 0;
    int turned = 0;
    const Vector2 center = transform().position();
    for (Collider2D* c : Physics2D::OverlapCircleAll(center, radius, mask)) {
        for (Reflectable* shot : c->gameObject()->GetComponents<Reflectable>())
            if (shot->Reflect(center)) ++turned;
    }
    if (turned > 0) {
        reflected += turned;
        // 12 is the id ReflectRune registers under.
        AbilityLedger::AddExtra(12, "shotsReflected", turned);
    }
    return turned;
}
