#pragma once
// Tweens of a Transform: move, scale, rotate, punch and shake. Each one's target is the transform's object,
// so it ends silently when the object is destroyed or handed out again by the pool. Durations in seconds,
// positions in world units, angles in degrees. Each returns the tween for chaining (SetEase, OnComplete...).
//
// The value is set absolutely every frame: whatever else moves the same value (physics, a camera follow)
// fights the tween. DOMoveX and DOMoveY set one coordinate and leave the other to whoever moves it.

#include "tween/Tween.h"

class Transform;

// World position.
Tween DOMove(Transform& transform, Vector2 endValue, float duration);
Tween DOMoveX(Transform& transform, float endX, float duration);
Tween DOMoveY(Transform& transform, float endY, float duration);
// Position relative to the parent.
Tween DOLocalMove(Transform& transform, Vector2 endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endX, float duration);
Tween DOLocalMoveY(Transform& transform, float endY, float duration);

// Local scale.
Tween DOScale(Transform& transform, Vector2 endValue, float duration);
Tween DOScale(Transform& transform, float uniform, float duration);
Tween DOScaleX(Transform& transform, float endX, float duration);
Tween DOScaleY(Transform& transform, float endY, float duration);

// World rotation (DORotate) or rotation relative to the parent (DOLocalRotate).
Tween DORotate(Transform& transform, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Punches the local scale or position (see Tween::Punch); they come back to where they were.
Tween DOPunchScale(Transform& transform, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform& transform, Vector2 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
// Shakes the local position (see Tween::Shake); it comes back to where it was.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, Vector2 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
