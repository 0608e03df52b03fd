/*
 * Slides the object to a local x, first killing its running tweens so repeated calls do not
 * compete.
 */
#include "ui/UISlider.h"

#include "core/GameObject.h"
#include "tween/Tween.h"
#include "tween/TweenShortcuts.h"

void UISlider::SlideUI(int value) {
    Tweens::Kill(gameObject());
    DOLocalMoveX(transform(), static_cast<float>(value), kSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
}
