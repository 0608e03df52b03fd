/*
 * Turns a click on a Button that takes no presses into an alert carrying the text from `reason`.
 */
#include "screens/RefusalHint.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/AlertManager.h"
#include "sound/AudioController.h"

void RefusalHint::OnPointerClick(PointerEventData&) {
    const Button* button = GetComponent<Button>();
    if (button && button->IsInteractable()) return;  // the button does its own work
    Explain();
}

void RefusalHint::Explain() {
    const std::string why = reason ? reason() : std::string();
    // Leaving before the sound means it plays only when there is a text to pass on.
    if (why.empty() || !AlertManager::instance) return;
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayButtonOn();
    AlertManager::instance->OnToggleAlert(why);
}
