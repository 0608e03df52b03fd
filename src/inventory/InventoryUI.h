#pragma once
// The inventory screen: the list of owned pieces (not worn) and the row of material stacks, with sorting by
// rank or by kind and a filter by kind; the detail panel's action buttons; and upgrading a piece with
// scrolls and gold. The character panel (InventoryMyInfo) wears and takes off.
//
// equipmentSlots keeps the list's slots in the order of the equipment inventory (each slot's `id` is its
// piece's index there when the list was built); the order on screen is the slots' order in `myParent`,
// which the sorts set. A change that touches several saved values (an upgrade: gold, scrolls, the piece;
// wearing: the equipped set and the list) is saved as one SaveGroup.
//
// Every operation works with or without its pictures and texts (tests drive it headless).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

class Button;
class DefaultSlot;
class EffectPlayer;
class Equipment;
class EquipmentSlot;
class Image;
class InventoryMyInfo;
class Item;
class ItemInfoPanel;
class LayoutGroup;
class MaterialSlot;
class RectTransform;
class Text;

class InventoryUI : public Component {
public:
    enum class SortMode { Rank, Equipment };
    static constexpr int kUpgradeSound = 5;
    static constexpr int kUpgradeFxSound = 6;

    std::vector<Ref<EquipmentSlot>> equipmentSlots;
    std::vector<Ref<MaterialSlot>> materialSlots;
    Ref<RectTransform> myParent;    // the list's container (a grid inside a scroll view)
    Ref<RectTransform> materParent;
    Prefab slotObject;              // makes an EquipmentSlot
    Prefab materialSlotObject;      // makes a MaterialSlot
    Ref<ItemInfoPanel> infoPanel;
    Ref<DefaultSlot> selectedSlot;  // whose item the detail panel shows (a list slot or an equipped slot)
    Ref<Button> equipBtn, unEquipBtn, okBtn, productOkBtn;
    Ref<GameObject> levelUpPanel;
    Ref<Button> levelUpBtn;
    Ref<Text> levelUpMoneyText;
    Ref<Image> upgradeImage;
    Ref<Text> upgradeScrollText;
    Ref<EffectPlayer> upgradeFX;    // effects 0 to 3 of an upgrade, in canvas pixels
    Ref<EffectPlayer> eterFX;
    Ref<LayoutGroup> invenLayout;
    Ref<LayoutGroup> spcialTextLayout;
    Ref<InventoryMyInfo> myInfo;
    Ref<Text> countText;            // "장비 N개"

    SortMode sortMode = SortMode::Rank;  // the last sort asked for; rebuilding the list keeps it
    int kindFilter = -1;                 // show only pieces of this kind; -1 all

    // New slot lists, then RefreshInventory (when the screen is created).
    void Initial();
    // Rebuilds both lists from the inventories (reward carriers such as gold leave the material inventory
    // here, unsaved), then sorts and filters.
    void RefreshInventory();
    // A new list slot for `tem` (a piece just added to the equipment inventory), placed by the current sort.
    void AddItem(std::shared_ptr<Item> tem);
    // Highest rank first; within a rank the later pieces of the list first.
    void SortItemByRank();
    // By kind then template: rings first, heads last, higher template ids first within a kind.
    void SortItemByEquipment();
    // Shows only pieces of `kind` (-1: all).
    void SetKindFilter(int kind);
    // Redraws every material slot, then every equipment slot.
    void RefreshSlots();
    // The pieces shown under the current filter.
    int VisibleCount() const;

    // The detail panel of a piece, with the wear or take-off button and the upgrade block.
    void OpenItem(DefaultSlot* slot, bool isEquiped);
    // The detail panel of a material, with only its OK button.
    void OpenItemMaterial(DefaultSlot* slot);
    // The detail panel of a piece chosen in crafting, with only its confirm button (productOkBtn).
    void OpenOneTouch(std::shared_ptr<Item> tem);

    // The upgrade block of the selected piece: cost texts and whether the button can be pressed.
    void RefreshInfo();
    // True when the selected piece is below its cap and the scrolls and gold suffice (the button then
    // takes presses).
    bool CheckCanUpgrade();
    // Why the selected piece cannot be upgraded now, in Korean; empty when it can (or an upgrade is
    // playing its effect).
    std::string UpgradeRefusal() const;
    // One upgrade of the selected piece: gold (GameController::UseMoney) and scrolls paid, the piece raised,
    // everything saved, the statistics rebuilt, sound and effect. Nothing at the cap or without the scrolls;
    // without the gold the game controller's alert says so and nothing changes.
    void UpgradeItem();
    bool IsPlayingUpgrade() const { return upgrading_; }
    // Ends the upgrade's effect early (the detail panel closed).
    void StopUpgradeEffect();

    // The detail panel's buttons: wear the selected list piece / take off the selected worn piece, then
    // close the panel.
    void EquipItem();
    void UnEquipItem();

    static int GetNeedScroll(int upgdradeNum);
    static int GetNeedMoney(int upgdradeNum);

    // The piece of the selected slot, or null.
    std::shared_ptr<Equipment> SelectedPiece() const;

private:
    void ApplyOrder();
    void ApplyFilter();
    void ShowCount();
    EquipmentSlot* MakeSlot(const std::shared_ptr<Item>& item, int id);
    Routine UpgradeFX(int rank);
    RoutineHandle fxRoutine_;
    bool upgrading_ = false;
};
