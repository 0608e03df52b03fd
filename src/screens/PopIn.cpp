#include "screens/PopIn.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TweenShortcuts.h"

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
