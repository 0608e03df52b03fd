#pragma once
// The run items of one run: the run-item list, the level-up choice (three cards on a pause panel), the
// random draw of offered items, the item strip of held runes, flying icons, item toasts, the starting runes
// of the equipped pieces' special skills, the real items gained in the run (equipment, materials, gold,
// diamonds) and the placing of experience stones.
//
// One per run screen, reached through ItemSelectManager::instance (set when the component is created, null
// after the screen goes). The rune effects belong to RuneManager, which must exist before the first rune is
// granted (create it first). The manager connects itself to the run's hooks while it lives (RunSeams:
// level-up choice, pickups, the end list, the strip count; MonsterSeams: experience stones) and gives them
// back when it goes.
//
// Every UI reference is optional: headless, the strip icons, cards and toasts are bare objects and the logic
// is the same. RunItemsUi builds the real ones and links them here.
//
// Positions of UI things (GetItemImagePos, flying icons) are canvas pixels, 1080 x 1920, y down.
//
// Main thread only. Taking a card restores the time scale to 1 and clears StageController::isPause.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "equipment/Item.h"
#include "shell/UIPanelInfo.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ItemAlertController;
class ItemImage;
class ItemSelectPanel;
class RectTransform;
class Text;
class TradingManager;

class ItemSelectManager : public Component {
public:
    static inline Ref<ItemSelectManager> instance;
    // Ability runes every run of this program starts with, one copy per entry, granted on the first frame
    // before the equipped pieces' special skills (the --rune option; tests). Class-wide: set before a run.
    static inline std::vector<int> startingAbilityRunes;

    static constexpr int iconsPerRow = 13;       // item strip
    static constexpr float iconPitch = 60.0f;    // canvas pixels between icons and between rows
    static constexpr float cardSpacing = 350.0f;  // local x of the side cards

    // --- Editor-set objects (all optional) ---
    Ref<ItemAlertController> itemAlertController;
    // Open state of the level-up panel; the UI sets its onVisibility.
    UIPanelInfo uiInfo;
    // The level-up panel whose children hold the cards (FindPanels).
    Ref<GameObject> levelUpPanel;
    // The cards, in scene order: 0 left, 1 middle (blind pick), 2 right, 3 a fourth that the choice hides.
    std::vector<Ref<ItemSelectPanel>> panels;
    // The run-item list: every stat and ability rune that can be offered. Filled from the run-item data on
    // creation when left empty; the records are this screen's own, so their `num` is this run's count.
    std::vector<std::shared_ptr<Item>> items;
    // Parent of the strip icons.
    Ref<GameObject> itemListTrans;
    // The strip icons in order of first gain.
    std::vector<Ref<ItemImage>> itemListPanels;
    // Template of a strip icon (an object with an ItemImage); empty makes bare icons.
    Prefab itemImageObject;
    // Rank colours of ranks 0 to 3 (Legend and Wonder use the catalogue's colours, see RankColor).
    std::array<Color, 4> rankColors = DefaultRankColors();
    Ref<GameObject> flyParent;
    // Template of a flying icon (an object with a FlyItemImage); no icon flies while empty.
    Prefab flyItem;
    // Template of an experience stone; empty uses ExpStone's own.
    Prefab expStone;
    Ref<Text> levelText;
    // The trader's offer card (bought runes fly from it) and the image of its price side (paid runes fly
    // to it). Set by the trader when it is built.
    struct Trading {
        Ref<TradingManager> trader;  // the trader of this run (it links itself when it is created)
        Ref<ItemSelectPanel> panel;
        Ref<RectTransform> firstPanelImage;
    } trading;
    // The item tooltip: opened smoothly and filled for an item, moved to a canvas point, closed smoothly.
    // Connected by the screen that owns the tooltip; the strip icons call it while the game is paused.
    struct ItemTooltip {
        std::function<void(const Item&)> open;
        std::function<void(Vector2 canvasPoint)> move;
        std::function<void()> close;
    } itemTooltip;

    // --- State ---
    // Real items gained in this run (equipment, materials, gold and diamond carriers), in order of first
    // gain; read by the end list.
    std::vector<std::shared_ptr<Item>> invenItems;
    // What levelText shows (kept headless too).
    std::string levelString;

    // --- The level-up choice ---
    // Pauses the game (time scale 0, isPause) and opens the panel with two drawn cards and the blind middle.
    void ShowPanel();
    // Takes card `id` (0 to 3): the card's item, or with `ran` a uniformly random run item; grants it, flies
    // its icon to the strip, shows a toast and closes the choice (time scale 1, isPause false).
    void SelectItem(int id, bool ran);
    // The middle card: SelectItem(1, true).
    void SelectItemRandom();

    // --- Draws ---
    // One run item by rank chance: RankForDraw of Random::value(), with ability rune 8 or 9 offered
    // instead from level 5 on while neither is held. Null only with an empty run-item list.
    std::shared_ptr<Item> GetRandomItem();
    // The same draw with the random float `r` in [0, 1] given (the uniform pick inside the rank still draws).
    std::shared_ptr<Item> GetRandomItemFor(float r);
    // A uniformly random entry of the whole list; null when it is empty.
    std::shared_ptr<Item> GetRandomItemNonChance();
    // The rank class of a draw: below 0.5 Common, below 0.9 Rare, up to 0.96 Epic, above Unique.
    static ItemRank RankForDraw(float r);

    // --- Granting without the choice ---
    // A picked-up run item or a starting rune: grant, strip, toast; no pause, no flying icon. A null item
    // logs "버그야" and grants nothing.
    void SelectItem(const std::shared_ptr<Item>& tem);
    // The trader's purchase: grant and strip; with `fly` its icon flies from the trader's card; then a toast.
    void SelectItem(const std::shared_ptr<Item>& tem, bool fly);
    // First entry of the run-item list with this id and kind; null when there is none.
    std::shared_ptr<Item> GetItem(int id, bool isStatus) const;
    // Grants the run items of one special skill code (kind x 10000 + copies x 1000 + id; kind 1 is a stat
    // rune). A code with no copies grants nothing.
    void GetEquipStat(int skill_Id);
    // Grants startingAbilityRunes, then walks the equipped set (head, body, weapon, necklace, rings) and
    // grants every piece's special skills, 0.15 s of game time between pieces. Started on the first frame.
    Routine GetEquipStatInvoke();

    // --- The item strip ---
    // One copy onto the strip: the icon of the same id and kind counts up, or a new icon at the end (the
    // item's num starts at 1). The strip then peeks (StageController::ShowLittleItemPanel).
    void AddItemList(const std::shared_ptr<Item>& tem);
    // Refreshes every icon and drops those whose count fell below 1.
    void UpdateItemList();
    // Sets an icon's count; 0 or less removes the icon.
    void UpdateImage(bool isStatus, int id, int num);
    // Gives up `num` copies of Common runes held (never copies of `changeItem`) one by one, 0.3 s of real
    // time apart, each flying to the trader. False, with nothing changed, when they do not hold enough.
    bool RemoveItemList(const std::shared_ptr<Item>& changeItem, int num);
    Routine ItemFlying(std::vector<Ref<ItemImage>> list_item, int num);
    // Gives up every held rune and empties the strip.
    void RemoveItemAll();

    // --- Flying icons ---
    Routine FlyItem(Ref<ItemSelectPanel> pan);
    void FlyItemToTrade(const std::shared_ptr<Item>& tempTem);
    // Canvas position of the first strip icon whose item has this id (either kind); (0, 0) when none.
    Vector2 GetItemImagePos(int id) const;

    // --- Real items ---
    // Records a real item for the end list and stores it: equipment into the equipment inventory, materials
    // (merged by id in the list) into the material inventory unless they are currency carriers (id 9000 and
    // up). Every item gets a toast.
    void GetInvenItem(const std::shared_ptr<Item>& tem);
    int GetEquipCount() const;
    // Entries that are the conversion stone (material 200).
    int GetConvertCount() const;

    // --- Experience stones ---
    // A stone under this manager's object at world position `pos`; the second form sets its isStop.
    void DropExpStone(Vector2 pos);
    void DropExpStone(Vector2 pos, bool isStop);

    // --- Helpers ---
    // The cards among the children of levelUpPanel, in scene order (hidden ones too). Called on creation;
    // call again after linking a panel built later.
    void FindPanels();
    // rankColors[rank] for ranks 0 to 3, the catalogue's frame colour above, the Common colour below.
    Color RankColor(int rank) const;
    // The same from the live manager, or from the default table without one.
    static Color RankColorOf(int rank);
    static std::array<Color, 4> DefaultRankColors();
    // "#rrggbb" of a colour, for rich-text colour tags.
    static std::string ColorCode(Color c);
    // Places the strip icons: 13 a row from the left, each further row above the one before (the strip
    // slides down from the top of the screen to show them).
    void LayoutStrip();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GrantRune(const Item& tem);
    void AddAlert(const std::shared_ptr<Item>& tem);
    void RemoveIcon(const Ref<ItemImage>& icon);
    void ConnectSeams();
    void DisconnectSeams();
    ItemImage* FindIcon(bool isStatus, int id) const;
    void PeekStrip();

    // Copies promised to running trades but not yet taken, so a second trade started within the hand-over
    // cannot spend the same copies again.
    int owedCopies_ = 0;
    bool seamsConnected_ = false;
    struct SavedSeams;
    std::shared_ptr<SavedSeams> saved_;
};
