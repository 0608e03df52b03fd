#pragma once
// The lobby's inventory facade: the run item lists used to roll and describe special skills, the newbie
// kit, and the reward list that shows rewards one entry at a time. A lobby component in the game; for now a
// plain object: construct it, call Start() when the lobby is created (it becomes `instance`), and call
// UpdateReveal(realSeconds) every frame while a reward list is being revealed.
//
// The visible parts (reward panel, entries, OK button) are drawn by the UI from `rewardPanel`,
// `itemInfoPanels` and `itemListOkBtnShown`.

#include "equipment/Item.h"
#include "equipment/ProgressHooks.h"
#include "shell/UIPanelInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class InventoryManager {
public:
    // What the inventory screen redraws when data changes (equipment/ProgressHooks.h; the records below the
    // lobby call it too).
    using ViewHooks = InventoryView;
    static ViewHooks& view;

    // One line of the reward list: the record it shows (its `num` grows when a later reward merges into it)
    // and whether it has been revealed yet.
    struct RewardEntry {
        std::shared_ptr<Item> item;
        bool shown = false;
    };

    static InventoryManager* instance;
    // Seconds of real time between two revealed entries.
    static constexpr float revealInterval = 0.15f;

    InventoryManager();
    ~InventoryManager();
    InventoryManager(const InventoryManager&) = delete;
    InventoryManager& operator=(const InventoryManager&) = delete;

    // Potential tier badges (sprite paths), index = tier (index 0 also marks a locked potential): drawn by
    // the equipment slots, and the reward rows put one on a piece that has one.
    std::vector<std::string> rankImages{"Images/UI/Lock",        "Images/UI/Potential_1", "Images/UI/Potential_2",
                                        "Images/UI/Potential_3", "Images/UI/Potential_4", "Images/UI/Potential_5"};
    std::vector<std::shared_ptr<Item>> ingameStatItems;
    std::vector<std::shared_ptr<Item>> ingameAbilityItems;
    UIPanelInfo rewardPanel;
    // Counts ShowItem calls, so a screen drawing the list knows when to build its rows again.
    int showCount = 0;
    std::vector<RewardEntry> itemInfoPanels;
    bool itemListOkBtnShown = true;

    // Becomes `instance` if none is set and fills the run item lists from the run-item data (fresh records).
    void Start();
    // The first run item with that id in the ability list (ability) or the stat list; null if absent.
    std::shared_ptr<Item> GetIngameItemData(bool ability, int id) const;
    // First start only: new tier-0 weapon, body and head pieces into slots 2, 1 and 0, statistics rebuilt,
    // both equipment lists saved.
    void GetNewbieKit();
    // Opens the reward panel and lists `tems`: every equipment piece gets its own entry, any other record
    // with the id and sort of an earlier non-equipment entry is added to that entry's count. Entries start
    // hidden; the first is revealed at once, each further one revealInterval later, and the OK button
    // revealInterval after the last.
    void ShowItem(const std::vector<std::shared_ptr<Item>>& tems);
    // Advances the reveal by `realSeconds` (at most one step per call, like a routine resumed each frame).
    void UpdateReveal(float realSeconds);
    bool IsRevealing() const { return revealing_; }

private:
    void RevealNext();

    bool revealing_ = false;
    size_t nextReveal_ = 0;
    float revealWait_ = 0;
};
