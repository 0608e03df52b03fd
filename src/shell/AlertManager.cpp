#include "shell/AlertManager.h"

#include "shell/GameController.h"

AlertManager* AlertManager::instance = nullptr;

AlertManager::AlertManager() = default;

AlertManager::~AlertManager() {
    if (instance == this) instance = nullptr;
}

void AlertManager::Start() {
    if (!instance) instance = this;
}

void AlertManager::OnToggleAlert(std::string_view text) {
    if (alertPanel.toggle) return;
    alertPanel.OnToggle();
    buttonClear();
    infoText = std::string(text);
    yesButton.push_back([this] { ToggleAlert(); });
}

void AlertManager::OnToggleAddButtonListener(std::string_view text, std::function<void()> call) {
    if (alertPanel.toggle) return;
    OnToggleAlert(text);
    if (call) yesButton.push_back(std::move(call));
}

void AlertManager::ToggleAlert() {
    if (GameController::instance)
        GameController::instance->ABBPanel();
    else
        alertPanel.OffPanel();
}

void AlertManager::PressYes() {
    const auto actions = yesButton;
    for (const auto& action : actions)
        if (action) action();
}
