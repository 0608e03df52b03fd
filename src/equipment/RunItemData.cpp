/*
 * Holds the run-item rows and two lists of shared records built from them, one for stat runes and
 * one for ability runes. Load and SetRows both replace the rows and then call Rebuild, which keeps
 * the lists in step with them. Before either has run, the lists are empty and Find returns null.
 * The Make functions build new records from the rows on each call.
 */
#include "equipment/RunItemData.h"

#include "equipment/DataCheck.h"
#include "platform/core/Log.h"

namespace {
struct State {
    bool loaded = false;
    std::vector<RunItemRow> rows;
    std::vector<std::shared_ptr<Item>> stat;
    std::vector<std::shared_ptr<Item>> ability;
};

State& S() {
    static State s;
    return s;
}

// Makes new records instead of changing the old ones: a pointer taken from Find before a reload
// stays valid but shows the old row.
void Rebuild() {
    State& s = S();
    s.stat.clear();
    s.ability.clear();
    for (const auto& row : s.rows) (row.isStatus ? s.stat : s.ability).push_back(RunItemData::MakeItem(row));
    // Set even when there are no rows or Load found problems, so it tells that the lists were
    // built and not that the data was good.
    s.loaded = true;
}
}  // namespace

bool RunItemData::Load() {
    std::vector<DataProblem> problems;
    S().rows = DataCheck::ReadRunItems(problems);
    Rebuild();
    for (const auto& p : problems) LogError("{}", p.ToString());
    return problems.empty();
}

void RunItemData::SetRows(std::vector<RunItemRow> rows) {
    S().rows = std::move(rows);
    Rebuild();
}

bool RunItemData::IsLoaded() { return S().loaded; }
const std::vector<RunItemRow>& RunItemData::Rows() { return S().rows; }

std::string RunItemData::SpritePath(bool isStatus, int icon) {
    return std::string(isStatus ? "Images/RunItems/Stat_" : "Images/RunItems/Ability_") + std::to_string(icon);
}

std::shared_ptr<Item> RunItemData::MakeItem(const RunItemRow& row) {
    auto item = std::make_shared<Item>();
    item->isStatus = row.isStatus;
    item->id = row.id;
    item->item_Name = row.item_Name;
    item->item_Eng_Name = row.item_Eng_Name;
    item->itemRank = row.itemRank;
    // The icon id chooses the picture, not the item id: ability 40 with icon 7 gets
    // "Images/RunItems/Ability_7", and with icon 0 "Images/RunItems/Ability_40".
    item->sprite = SpritePath(row.isStatus, row.IconId());
    item->info = row.info;
    item->info2 = row.info2;
    item->maxNum = row.maxNum;
    return item;
}

std::vector<std::shared_ptr<Item>> RunItemData::MakeItems() {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& row : S().rows) out.push_back(MakeItem(row));
    return out;
}

std::vector<std::shared_ptr<Item>> RunItemData::MakeStatItems() {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& row : S().rows)
        if (row.isStatus) out.push_back(MakeItem(row));
    return out;
}

std::vector<std::shared_ptr<Item>> RunItemData::MakeAbilityItems() {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& row : S().rows)
        if (!row.isStatus) out.push_back(MakeItem(row));
    return out;
}

const std::vector<std::shared_ptr<Item>>& RunItemData::StatItems() { return S().stat; }
const std::vector<std::shared_ptr<Item>>& RunItemData::AbilityItems() { return S().ability; }

std::shared_ptr<Item> RunItemData::Find(bool ability, int id) {
    // The kind must be chosen first, because a stat rune and an ability rune may share an id.
    for (const auto& item : ability ? S().ability : S().stat)
        if (item->id == id) return item;
    return nullptr;
}
