#include "screens/PopIn.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

void PopIn::OnEnable() {
    Tweens::Kill(gameObject());
    transform().SetLocalScale({fromScale, fromScale});
    DOScale(transform(), 1.0f, seconds).SetEase(Ease::OutBack).SetUpdate(true);
}

void PopIn::OnDisable() {
    // A panel hidden half-way must open from the start next time, and never stay shrunk.
    Tweens::Kill(gameObject());
    transform().SetLocalScale({1.0f, 1.0f});
}
