/*
 * Eases the object to a local x position, first killing its running tweens so slides don't
 * compete.
 */
#include "widgets/UISlider.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

void UISlider::SlideUI(int value) {
    Tweens::Kill(gameObject());
    DOLocalMoveX(transform(), static_cast<float>(value), kSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
}
