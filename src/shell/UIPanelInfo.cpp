/*
 * Flips one panel between open and closed and keeps the game controller told of it: a toggle sets
 * the flag and calls the callback before it touches the stack, and a missing controller is
 * skipped.
 */
#include "shell/UIPanelInfo.h"

#include "shell/GameController.h"

UIPanelInfo::~UIPanelInfo() {
    if (GameController::instance) GameController::instance->ForgetPanel(this);
}

void UIPanelInfo::OnPanel() {
    toggle = true;
    if (onVisibility) onVisibility(true);
}

void UIPanelInfo::OffPanel() {
    toggle = false;
    if (onVisibility) onVisibility(false);
}

bool UIPanelInfo::OnToggle() {
    if (toggle) {
        OffPanel();
        if (GameController::instance) GameController::instance->DeletePanel();
        return false;
    }
    OnPanel();
    if (GameController::instance) GameController::instance->Addpanels(this);
    return true;
}
