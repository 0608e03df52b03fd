/*
 * Drives arrivalSpeed, dir and isReturn through one flight: OnActivated starts a braking tween and
 * a counted spin, the end of that spin calls TurnBack, and OnDisable kills the tweens, which reach
 * into this object.
 */
#include "run/runitems/skills/ThrowingKnife.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
Tween Spin(Transform& t, int loops) {
    return DOLocalRotate(t, 720.0f, ThrowingKnife::kSpinTime, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(loops, LoopType::Incremental);
}
}  // namespace

void ThrowingKnife::OnActivated() {
    dir = Vector2(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)).normalized();
    if (dir == Vector2::zero()) dir = Vector2(0.0f, 1.0f);
    moving = true;
    isReturn = false;
    // Kept before the tween starts lowering arrivalSpeed, because TurnBack scales this value: 9
    // gives a return speed of 13.5.
    speed_ = arrivalSpeed;
    speedTween_ = Tween::To([this] { return arrivalSpeed; }, [this](float v) { arrivalSpeed = v; }, 0.0f, kBrakeTime)
                      .SetTarget(this)
                      .SetEase(Ease::OutCubic);
    Ref<ThrowingKnife> self(this);
    spinTween_ = Spin(transform(), kOutSpins).OnComplete([self] {
        if (self) self->TurnBack();
    });
}

void ThrowingKnife::TurnBack() {
    isReturn = true;
    // The outward brake still has a second to run; the return takes over the speed from here.
    speedTween_.Kill();
    speedTween_ =
        Tween::To([this] { return arrivalSpeed; }, [this](float v) { arrivalSpeed = v; }, kReturnSpeed * speed_, kReturnTime)
            .SetTarget(this)
            .SetEase(Ease::OutCubic);
    dir = -dir;
    // Minus one loops without end, so this spin runs until OnDisable kills it.
    spinTween_ = Spin(transform(), -1);
}

void ThrowingKnife::OnBecameInvisible() {
    // Leaving the view on the way out is ignored, so the knife can still come back.
    if (isReturn) DestoryArrow();
}

void ThrowingKnife::OnDisable() {
    SwordArrow::OnDisable();
    speedTween_.Kill();
    spinTween_.Kill();
}
