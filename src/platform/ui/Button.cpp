/*
 * Turns pointer events into two flags, pressed and hovered, and those flags, together with whether
 * the button can be used, into a tint and a scale. ShowState works the look out from scratch in
 * LateUpdate, so a change to interactable or to a CanvasGroup shows without any notification.
 * Enabling and disabling keep the registration with FocusNavigator in step.
 */
#include "ui/Button.h"

#include "core/GameObject.h"
#include "ui/CanvasGroup.h"
#include "ui/FocusNavigator.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ShowState();
}

void Button::OnEnable() { FocusNavigator::Register(this); }

// Clears the flags so that a button disabled while held doesn't look pressed when it comes back.
void Button::OnDisable() {
    FocusNavigator::Unregister(this);
    pressed_ = false;
    hovered_ = false;
    ShowState();
}

void Button::LateUpdate() { ShowState(); }

void Button::ShowState() {
    const bool usable = IsInteractable() || !isActiveAndEnabled();  // a disabled component leaves the look alone
    Color tint = normalColor;
    // Unusable wins over pressed, and pressed over hovered.
    if (!usable) tint = disabledColor;
    else if (pressed_) tint = pressedColor;
    else if (hovered_) tint = highlightedColor;
    // disabledColor is shown under every transition; the other tints need ColorTint, and white
    // replaces them otherwise.
    if (Graphic* g = targetGraphic.Get())
        g->SetTint(transition == Transition::ColorTint || !usable ? tint : Color::white());
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        const float s = (transition == Transition::Scale && pressed_ && usable) ? pressedScale : 1.0f;
        rt->visualScale = {s, s};
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ShowState();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnPointerEnter(PointerEventData&) { hovered_ = true; }

void Button::OnPointerExit(PointerEventData&) { hovered_ = false; }
