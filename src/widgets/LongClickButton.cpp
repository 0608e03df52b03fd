/*
 * Fires onLongClick on the press, then adds up held time in Update and fires again once the
 * threshold is reached; a release, a disable or a button that stops being usable clears the hold.
 */
#include "widgets/LongClickButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "sound/AudioController.h"

bool LongClickButton::CanPress() const {
    if (!isActiveAndEnabled()) return false;
    if (const Button* b = GetComponent<Button>()) return b->IsInteractable();
    return interactable;
}

void LongClickButton::Ressset() {
    pointerDown = false;
    pointerDownTimer = 0;
}

void LongClickButton::OnPointerDown(PointerEventData&) {
    if (!CanPress()) return;
    onLongClick.Invoke();
    pointerDown = true;
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayButtonOn();
}

void LongClickButton::OnPointerUp(PointerEventData&) { Ressset(); }

void LongClickButton::Update() {
    if (!pointerDown) return;
    // Losing usability in mid-hold drops the hold and its time, so repeating needs a new press.
    if (!CanPress()) {
        Ressset();
        return;
    }
    pointerDownTimer += Time::deltaTime();
    if (pointerDownTimer >= requiredHoldTime) onLongClick.Invoke();
}
