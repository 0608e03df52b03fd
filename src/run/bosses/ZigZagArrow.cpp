/*
 * Weaves the object by tweening its world x between two fixed points in an endless yoyo.
 */
#include "run/bosses/ZigZagArrow.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

void ZigZagArrow::Start() {
    Transform& t = transform();
    const Vector2 p = t.position();
    t.SetPosition({p.x - 1.0f, p.y});
    DOMoveX(t, p.x + 1.0f, speed).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}
