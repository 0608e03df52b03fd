/*
 * Shows, moves and hides a tooltip card in answer to pointer events. Entering or pressing sets
 * exitDrag, places the card and scales it in; drags move it only while exitDrag holds; lifting or
 * leaving clears the flag and hides the card.
 */
#include "ui/ToolTipUI.h"

#include "core/GameObject.h"
#include "tween/Tween.h"
#include "tween/TweenShortcuts.h"
#include "ui/RectTransform.h"

void ToolTipUI::Awake() {
    if (GameObject* t = tooltip.Get()) t->SetActive(false);
}

void ToolTipUI::updatePos(Vector2 pos) {
    if (isFixed) return;
    GameObject* t = tooltip.Get();
    if (!t) return;
    if (auto* rt = t->GetComponent<RectTransform>()) rt->SetCanvasPosition({pos.x, pos.y - kLift});
}

void ToolTipUI::Show(bool show) {
    GameObject* t = tooltip.Get();
    shown = show;
    if (!t) return;
    // A tween still running from an earlier showing would fight the new scale.
    Tweens::Kill(t);
    if (show) {
        t->SetActive(true);
        t->transform().SetLocalScale({0.0f, 0.0f});
        DOScale(t->transform(), 1.0f, 0.1f).SetEase(Ease::InSine).SetUpdate(true);
    } else {
        t->SetActive(false);
    }
}

void ToolTipUI::OnPointerEnter(PointerEventData& e) {
    exitDrag = true;
    updatePos(e.position);
    Show(true);
}

void ToolTipUI::OnPointerDown(PointerEventData& e) {
    // A touch screen has no hovering: a press shows the tooltip as entering would.
    if (!exitDrag) OnPointerEnter(e);
}

void ToolTipUI::OnDrag(PointerEventData& e) {
    if (exitDrag) updatePos(e.position);
}

void ToolTipUI::OnPointerUp(PointerEventData&) {
    exitDrag = false;
    Show(false);
}

void ToolTipUI::OnPointerExit(PointerEventData&) {
    exitDrag = false;
    Show(false);
}
