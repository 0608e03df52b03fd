#pragma once
// The run-item list as game data (data/RunItems.json): the 12 stat runes (ids 0 to 11) and the ability
// runes (distinct positive ids, each with its effect in the run) with their names, ranks and card texts. The lobby uses it to roll and describe
// equipment special skills; the run's level-up choice draws from it.
//
// Load once at start-up (after the data check passed). Make* hands out fresh records, so every screen gets
// its own copy counters; Find and the *Items lists are shared, read-only lookups.

#include "equipment/Item.h"

#include <memory>
#include <string>
#include <vector>

// One row of RunItems.json.
struct RunItemRow {
    bool isStatus = false;
    int id = 0;
    std::string item_Name;
    std::string item_Eng_Name;
    int itemRank = 0;
    std::string info;
    std::string info2;
    int maxNum = 0;
    // The picture of its icon among the drawn icons of its kind (Images/RunItems/Ability_<icon>); 0: the one
    // of its own id. A new rune can so show an existing icon.
    int icon = 0;
    int IconId() const { return icon > 0 ? icon : id; }
};

class RunItemData {
public:
    static constexpr const char* fileName = "RunItems.json";

    // Reads and checks RunItems.json (through Assets). On a missing or broken file the problems are logged,
    // the rows that read well are kept and the result is false. A second call reloads.
    static bool Load();
    // Uses `rows` as the list (tests, tools).
    static void SetRows(std::vector<RunItemRow> rows);
    static bool IsLoaded();
    static const std::vector<RunItemRow>& Rows();

    // New records of every row, in file order, `num` 0.
    static std::vector<std::shared_ptr<Item>> MakeItems();
    static std::vector<std::shared_ptr<Item>> MakeStatItems();
    static std::vector<std::shared_ptr<Item>> MakeAbilityItems();

    // Shared lookups (made on load): the stat runes and the ability runes in file order.
    static const std::vector<std::shared_ptr<Item>>& StatItems();
    static const std::vector<std::shared_ptr<Item>>& AbilityItems();
    // The first run item with that id among the ability runes (ability) or the stat runes; null if absent.
    static std::shared_ptr<Item> Find(bool ability, int id);

    // Image path of the drawn rune icon `icon`: "Images/RunItems/Stat_<icon>" or "Images/RunItems/Ability_<icon>".
    static std::string SpritePath(bool isStatus, int icon);
    static std::shared_ptr<Item> MakeItem(const RunItemRow& row);
};
