#pragma once
// The detail panel of one piece or material. For a piece: its slot, coloured name and rank, kind ("무기",
// "방어구", "장신구"), "레벨: u/cap", the headline number (damage per second, or defence) with the base
// statistics, a comparison with the piece it would replace, one row per ability, and the built-in and
// gained special skills. For a material: its name, "재료" and its description. The action buttons around
// it belong to the inventory screen (InventoryUI), which opens the panel.
//
// The panel is on the game controller's panel stack while open, so the back key closes it. Its picture
// attaches to `myPanel` (onVisibility), as the alert dialog does.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/UIPanelInfo.h"

#include <memory>
#include <string>
#include <vector>

class EquipmentSlot;
class Equipment;
class Item;
class Text;

class ItemInfoPanel : public Component {
public:
    UIPanelInfo myPanel;
    Ref<Text> nameText;
    Ref<Text> rankText;
    Ref<Text> infoText;
    Ref<Text> upgradeText;
    std::vector<Ref<Text>> attributeTexts;  // one row per ability, filled in map order
    Ref<Text> specialText;
    Ref<Text> sortText;
    Ref<GameObject> equipedImage;           // the "착용 중" mark
    Ref<EquipmentSlot> itemSlot;
    Ref<GameObject> bottomPanel;            // the action buttons
    Ref<Text> compareText;                  // the headline number against the worn piece

    // What the panel shows (kept with or without the texts).
    std::shared_ptr<Item> shown;
    bool shownEquiped = false;

    // Opens the panel (pushed on the panel stack unless already open) for a piece, worn or not.
    void OpenItem(std::shared_ptr<Item> item, bool isEquiped);
    // The same for a material stack.
    void OpenItemMateiral(std::shared_ptr<Item> item);
    // Redraws what is shown (after an upgrade).
    void RefreshInfo();
    // Closes the panel when it is open (popping it from the panel stack).
    void Close();
    bool IsOpen() const { return myPanel.toggle; }

    // The piece view and the material view.
    void ChangeInfoCommon(const Equipment& piece, bool isEquiped);
    void ChangeInfoMaterial(const Item& material);

    // The texts of a piece, shared with tests: the headline block, the special skills, the comparison line.
    static std::string InfoTextOf(const Equipment& piece);
    static std::string SpecialTextOf(const Equipment& piece);
    // "" for an equipped piece or one that changes nothing; otherwise how wearing it changes the main
    // number of its slot, e.g. "착용 시 <color=#58e070>▲ 12</color>".
    static std::string CompareTextOf(const Equipment& piece, bool isEquiped);
    static std::string SortTextOf(const Equipment& piece);

private:
    void Open();
};
