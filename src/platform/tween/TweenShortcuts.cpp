/*
 * Builds the tweens of a Transform by giving Tween a getter and a setter that reach the transform,
 * then naming its object as the target. The functions here hold no state of their own. TweenCore
 * reads the start value through the getter once the delay has passed, and later frames write
 * through the setter. That makes the last writer win when two tweens set the same value at once.
 */
#include "tween/TweenShortcuts.h"

#include "core/GameObject.h"
#include "core/Transform.h"

// The getters and setters hold the transform by pointer: the tween checks its target (the transform's
// object, which owns the transform) before every call.

Tween DOMove(Transform& transform, Vector2 endValue, float duration) {
    // The lambdas outlive this call, so they copy a pointer instead of capturing a local by
    // reference.
    Transform* t = &transform;
    return Tween::To([t] { return t->position(); }, [t](Vector2 p) { t->SetPosition(p); }, endValue, duration)
        .SetTarget(t->gameObject());
}

// The setter reads y afresh on every write instead of remembering it from the start. If something
// moves y from 1 to 3 halfway, the next write is {x, 3}, so a DOMoveY can run beside this one.
Tween DOMoveX(Transform& transform, float endX, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->position().x; }, [t](float x) { t->SetPosition({x, t->position().y}); },
                     endX, duration)
        .SetTarget(t->gameObject());
}

// The mirror of DOMoveX: x is read at each write, so only y belongs to this tween.
Tween DOMoveY(Transform& transform, float endY, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->position().y; }, [t](float y) { t->SetPosition({t->position().x, y}); },
                     endY, duration)
        .SetTarget(t->gameObject());
}

// The end value is in the parent's space, so a parent that moves meanwhile carries the object
// along. DOMove keeps writing world positions instead.
Tween DOLocalMove(Transform& transform, Vector2 endValue, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->localPosition(); }, [t](Vector2 p) { t->SetLocalPosition(p); }, endValue,
                     duration)
        .SetTarget(t->gameObject());
}

// The y that is kept comes from localPosition(), in the same space as the setter. Taking it from
// position() would mix the parent's offset into the local value.
Tween DOLocalMoveX(Transform& transform, float endX, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->localPosition().x; },
                     [t](float x) { t->SetLocalPosition({x, t->localPosition().y}); }, endX, duration)
        .SetTarget(t->gameObject());
}

Tween DOLocalMoveY(Transform& transform, float endY, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->localPosition().y; },
                     [t](float y) { t->SetLocalPosition({t->localPosition().x, y}); }, endY, duration)
        .SetTarget(t->gameObject());
}

// Writes both axes every time, so it overrides a DOScaleX or DOScaleY running on the same
// transform.
Tween DOScale(Transform& transform, Vector2 endValue, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->localScale(); }, [t](Vector2 s) { t->SetLocalScale(s); }, endValue, duration)
        .SetTarget(t->gameObject());
}

// Only the end is uniform; the start is still read per axis. From {2, 1} to 1, x shrinks while y
// stays where it is.
Tween DOScale(Transform& transform, float uniform, float duration) {
    return DOScale(transform, Vector2{uniform, uniform}, duration);
}

Tween DOScaleX(Transform& transform, float endX, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->localScale().x; }, [t](float x) { t->SetLocalScale({x, t->localScale().y}); },
                     endX, duration)
        .SetTarget(t->gameObject());
}

// Keeps the current x at each write, so it can run together with DOScaleX.
Tween DOScaleY(Transform& transform, float endY, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->localScale().y; }, [t](float y) { t->SetLocalScale({t->localScale().x, y}); },
                     endY, duration)
        .SetTarget(t->gameObject());
}

// Goes through ToAngle because that takes the mode along with the end angle; the mode is passed on
// as it is.
Tween DORotate(Transform& transform, float endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Tween::ToAngle([t] { return t->rotation(); }, [t](float r) { t->SetRotation(r); }, endDegrees, duration,
                          mode)
        .SetTarget(t->gameObject());
}

Tween DOLocalRotate(Transform& transform, float endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Tween::ToAngle([t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, endDegrees,
                          duration, mode)
        .SetTarget(t->gameObject());
}

// punch takes the place of an end value, but it is the push away from the current scale, not a
// scale to arrive at.
Tween DOPunchScale(Transform& transform, Vector2 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Tween::Punch([t] { return t->localScale(); }, [t](Vector2 s) { t->SetLocalScale(s); }, punch, duration,
                        vibrato, elasticity)
        .SetTarget(t->gameObject());
}

Tween DOPunchPosition(Transform& transform, Vector2 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Tween::Punch([t] { return t->localPosition(); }, [t](Vector2 p) { t->SetLocalPosition(p); }, punch,
                        duration, vibrato, elasticity)
        .SetTarget(t->gameObject());
}

Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(transform, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween DOShakePosition(Transform& transform, float duration, Vector2 strength, int vibrato, float randomness,
                      bool fadeOut) {
    Transform* t = &transform;
    // Tween::Shake takes strength before duration, the reverse of this function's own parameters.
    return Tween::Shake([t] { return t->localPosition(); }, [t](Vector2 p) { t->SetLocalPosition(p); }, strength,
                        duration, vibrato, randomness, fadeOut)
        .SetTarget(t->gameObject());
}
