/*
 * Keeps the state of the alert dialog and of the item tooltip, and offers the dialog to lower
 * layers through ProgressHooks. Opening a message puts its panel up and rebuilds the confirm
 * actions, with closing first; PressYes then runs them in order. The hooks do nothing until Start
 * has set `instance`.
 */
#include "shell/AlertManager.h"

#include "equipment/DataManager.h"
#include "equipment/Item.h"
#include "equipment/ProgressHooks.h"
#include "shell/GameController.h"

AlertManager* AlertManager::instance = nullptr;

AlertManager::AlertManager() {
    // The records below the shell reach the alert dialog of the moment through these.
    ProgressHooks& hooks = ProgressHooks::Get();
    // Captures nothing and looks `instance` up at each call, so the hook may stay registered after
    // this object is gone.
    hooks.alert = [](std::string_view text) {
        if (instance) instance->OnToggleAlert(text);
    };
    hooks.ask = [](std::string_view text, std::function<void()> onYes) {
        // False tells the caller that there is no dialog to ask with, so `onYes` will not run.
        if (!instance) return false;
        instance->OnToggleAddButtonListener(text, std::move(onYes));
        return true;
    };
    hooks.setAlertText = [](std::string_view text) {
        if (instance) instance->SetText(text);
    };
}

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
    // Tested here as well, because OnToggleAlert drops the text silently and `call` would then be
    // added to the message already open.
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

void AlertManager::SetItemInfo(const Item& tem) {
    itemTitle = tem.item_Name;
    itemImage = tem.sprite.empty() ? DataManager::GetImage(&tem) : tem.sprite;
    itemInfo = tem.info + "\n" + std::to_string(tem.num) + "개";
    rankText = Item::RankWord(tem.itemRank);
}

// The card's lower right corner starts at the pointer. With a 300 x 200 card, pointer (100, 900)
// and top 1080, the centre starts at (-50, 1000); its upper edge at 1100 moves y to 980, and its
// left edge at -200 moves x to 250.
void AlertManager::UpdateItemAlertPosition(float px, float py, float top) {
    const float w = itemRectWidth, h = itemRectHeight;
    itemAlertX = px - w / 2;
    itemAlertY = py + h / 2;
    itemAlertZ = 10;
    if (itemAlertY + h / 2 > top) {
        itemAlertY = top - h / 2;
        itemAlertZ = 1;
    }
    if (itemAlertX - w / 2 < 0) {
        itemAlertX = px + w / 2;
        itemAlertZ = 1;
    }
}
