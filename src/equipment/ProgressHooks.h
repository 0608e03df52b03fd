#pragma once
// What the progress records (the inventories, the pieces) ask of the floors above them: the inventory
// screen's redraws, the lobby's inventory, the alert dialog and the panel stack. The parts above fill these
// in: the screens set the view hooks while they show them; InventoryManager, AlertManager and
// GameController set theirs when one is made, and those ask the instance of the moment, so they do nothing
// while there is none. Main thread only.

#include "equipment/Item.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// What the inventory screen redraws when data changes. Set by the screens that show these parts; an empty
// hook means nothing is on screen to refresh. Static, because pieces are also upgraded and fused while no
// lobby exists. InventoryManager::view is this object.
struct InventoryView {
    std::function<void()> refreshDamage;     // the character panel's attack figure
    std::function<void()> refreshEquipped;   // the equipped slots
    std::function<void()> refreshCharacter;  // the character image
    std::function<void()> refreshInventory;  // the inventory screen

    static InventoryView& Get();
};

struct ProgressHooks {
    // The lobby's run item lists (InventoryManager's), used to roll and describe special skills: the ability
    // list, null when no lobby inventory is up; and the first run item with that id in the ability or the stat
    // list, asked only while there is one.
    std::function<const std::vector<std::shared_ptr<Item>>*()> lobbyAbilityItems;
    std::function<std::shared_ptr<Item>(bool ability, int id)> lobbyRunItem;
    // Opens the lobby's reward list with these records (InventoryManager::ShowItem).
    std::function<void(const std::vector<std::shared_ptr<Item>>& items)> showRewards;

    // The alert dialog (AlertManager): shows a text; shows a question whose confirmation runs `onYes`
    // (false: no dialog to ask with); replaces the shown text.
    std::function<void(std::string_view text)> alert;
    std::function<bool(std::string_view text, std::function<void()> onYes)> ask;
    std::function<void(std::string_view text)> setAlertText;
    // Closes the newest open panel (GameController::ABBPanel).
    std::function<void()> closeNewestPanel;

    static ProgressHooks& Get();
};
