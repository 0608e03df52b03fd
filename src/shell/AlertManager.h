#pragma once
// The one alert dialog: a message with a confirm button, or a question whose confirm runs an action. Only
// one message can be open; a second one while the dialog is open is dropped. The dialog sits on the panel
// stack like any panel, so the back key closes it without running the question's action.
//
// For now a plain object holding the dialog's state; the visible panel attaches to `alertPanel` (its
// onVisibility) and shows `infoText`, and its confirm button calls PressYes. Construct one and call Start()
// when the screen is created (the first one becomes `instance`).

#include "shell/UIPanelInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Item;

class AlertManager {
public:
    static AlertManager* instance;

    AlertManager();
    ~AlertManager();
    AlertManager(const AlertManager&) = delete;
    AlertManager& operator=(const AlertManager&) = delete;

    UIPanelInfo alertPanel;
    // The confirm button's actions, run in order by PressYes.
    std::vector<std::function<void()>> yesButton;
    // The message shown.
    std::string infoText;

    // Becomes `instance` if none is set yet.
    void Start();
    bool IsOpen() const { return alertPanel.toggle; }
    // Shows a message whose confirm just closes the dialog. Dropped while the dialog is open.
    void OnToggleAlert(std::string_view text);
    // Shows a question: confirm closes the dialog, then runs `call`. Dropped while the dialog is open.
    void OnToggleAddButtonListener(std::string_view text, std::function<void()> call);
    // The confirm button's closing action: closes the newest panel (the dialog).
    void ToggleAlert();
    void buttonClear() { yesButton.clear(); }
    // Replaces the message, open or not.
    void SetText(std::string_view t) { infoText = std::string(t); }
    // --- The item tooltip: an item's name, picture, description with its count, and rank word, shown next to
    // the pointer. The screen that shows it draws these values. ---
    UIPanelInfo itemAlertPanel;
    // Width and height of the tooltip's card.
    float itemRectWidth = 300, itemRectHeight = 200;
    std::string itemTitle, itemImage, itemInfo, rankText;
    // Where the card's centre goes (x, y up from the bottom edge, z its depth: 10, or 1 after a correction).
    float itemAlertX = 0, itemAlertY = 0, itemAlertZ = 0;
    // Fills the tooltip: name, sprite path, "{description}\n{count}개" and the rank word.
    void SetItemInfo(const Item& tem);
    // Places the card up and to the left of the pointer (px, py); a card that would pass the top edge `top`
    // moves down under it, and one that would pass the left edge goes to the right of the pointer.
    void UpdateItemAlertPosition(float px, float py, float top = 1080);

    // What a click on the confirm button does. The actions are taken from a copy, so an action may open a
    // new message (which replaces the button's actions) without disturbing this click.
    void PressYes();
};
