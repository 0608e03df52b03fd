#pragma once
// The crafting screen. It works on the pieces of the equipment inventory's list, never on worn ones, in
// three modes:
//   fusion      a base piece and two materials of the same kind and rank (신비 or lower) make one piece
//               of the next rank, copied from the base (template, tier, level, statistics, skills kept);
//   dismantle   pieces of rank 신비 or lower become their kind's upgrade scrolls and gold (80 % of what
//               their upgrades cost comes back);
//   conversion  one piece's gained special skills are rolled anew for 30 conversion stones or 30 diamonds
//               (its built-in skill stays).
// ResultPanel reveals a fusion or conversion row by row; a dismantle's scrolls and gold go to the reward
// list (InventoryManager::ShowItem).
//
// A choice the rules refuse (a rank above 신비, a material of another kind or rank, a worn piece) changes
// nothing and the hint line says why. Each fusion, dismantle and conversion is saved as one SaveGroup.
//
// Every list slot and chosen slot carries `id` = its piece's index in the inventory list when the list was
// built; chosen slots are told apart by identity, never by that number.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/UIPanelInfo.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Button;
class Equipment;
class Image;
class InventoryUI;
class Item;
class ProductSelectSlot;
class ProductSlot;
class RectTransform;
class ResultPanel;
class Text;

enum class ProductState : int { Fusion = 0, Destroy = 1, Convert = 2 };

class ProductManager : public Component {
public:
    static ProductManager* instance;

    static constexpr int kHighestCraftRank = 3;  // 신비
    static constexpr int kConvertCost = 30;

    // What dismantling one piece pays.
    struct DestroyReward {
        int scrollId = 0;
        int scrolls = 0;
        float gold = 0;
    };
    // (e + 2^r) x 2 + 0.8 x the scrolls its upgrades used, truncated, of its kind's scroll, and
    // (e + 2^r) x 500 + 0.8 x the gold they cost, where r is its rank and e is 1 at rank 0 (else 0), in
    // 32-bit floats. A piece without upgrades gives 4, 4, 8, 16 scrolls and 1000, 1000, 2000, 4000 gold
    // for ranks 0 to 3.
    static DestroyReward GetDestroyReward(const Equipment& piece);

    UIPanelInfo panel;  // the crafting panel; its picture attaches to onVisibility
    std::vector<Ref<ProductSlot>> equipmentSlots;  // the list, in inventory order
    std::vector<Ref<ProductSlot>> wornSlots;       // the worn pieces, listed dimmed
    Ref<RectTransform> myParent;
    Prefab slotObject;  // makes a ProductSlot
    Ref<GameObject> fusionPanel;
    std::array<Ref<ProductSelectSlot>, 3> topSlots;  // 0 the base, 1 and 2 the materials
    Ref<Button> fusionBtn;
    Ref<Text> infoText;  // the hint line
    std::vector<Ref<ProductSelectSlot>> destroySlots;
    Ref<RectTransform> destroyParent;
    Prefab destroyObject;  // makes a ProductSelectSlot
    Ref<Button> destroyBtn;
    Ref<GameObject> destroySortBtn;  // the select-by-rank controls
    Ref<GameObject> convertPanel;
    Ref<ProductSelectSlot> convertSlot;
    Ref<Button> convertBtn;
    Ref<GameObject> convertResultObject;
    Ref<Image> convertResultImage;
    Ref<GameObject> convertMatImage;
    Ref<GameObject> convertDiaImage;
    Ref<Text> convertCostText;  // what a conversion takes and what the player has
    Ref<Text> destroyRewardText;  // what the chosen pieces would pay
    Ref<ResultPanel> resultPanel;
    Ref<InventoryUI> inventory;  // the inventory screen: its detail panel confirms a choice, and it is refreshed

    ProductState status = ProductState::Fusion;
    bool isConvertDia = false;
    bool oneTouch = true;
    std::shared_ptr<Item> oneTouchSelectItem;
    int oneTouchSelectId = 0;
    std::vector<std::shared_ptr<Item>> destoryItems;
    float destroyMoney = 0;

    // The hint line's text and whether it is a refusal (kept with or without the text).
    std::string hint;
    bool hintIsRefusal = false;

    // Opens the panel, rebuilds the list and starts in fusion mode.
    void OpenFusion();
    // Switches mode: every chosen piece goes back to the list, which is rebuilt.
    void ChangeMode(int num);
    // Rebuilds the list from the equipment inventory (the pieces chosen now stay out of it) and sorts it by
    // kind and template; the worn pieces come first, dimmed.
    void RefreshInventory();
    // A listed piece was tapped: chosen at once with oneTouch, else its detail panel asks first.
    void AddItem(std::shared_ptr<Item> tem, int ids);
    // Chooses the remembered piece in the current mode.
    void RealAddItem();
    void ToggleOneTouch() { oneTouch = !oneTouch; }
    // Chooses every listed piece of rank `rank` for dismantling, in list order.
    void AddDestroySlotByRank(int rank);
    // Gives a chosen piece back to the list.
    void RemoveItem(ProductSelectSlot* slots);
    void Fusion();
    void DestroyItem();
    void ConvertItem();
    void ChangeConvertMode();
    // The answer to a tap on a worn piece.
    void RefuseWorn();

    // Pieces chosen for dismantling, and how many of them carry upgrades.
    int DestroyCount() const;
    int UpgradedDestroyCount() const;
    bool FusionReady() const;

    void Start() override;
    void OnDestroy() override;

private:
    void SetHint(std::string text, bool refusal = false);
    void ResetModeHint();
    void ReturnToList(const std::shared_ptr<Item>& piece, int id);
    ProductSlot* MakeListSlot(const std::shared_ptr<Item>& piece, int id, bool worn);
    ProductSlot* FindListSlot(const std::shared_ptr<Item>& piece) const;
    void DropListSlot(ProductSlot* slot);
    void SortList();
    void ReturnAllChosen();
    void ShowConvertCost();
    void ShowDestroyReward();
    bool IsChosen(const Item* piece) const;
};
