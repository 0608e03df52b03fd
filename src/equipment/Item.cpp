/*
 * Base behaviour shared by item records: coloured display text, copying, and count changes that
 * all go through one clamped addition.
 */
#include "equipment/Item.h"

#include "equipment/DataManager.h"

#include <climits>

std::string Item::GetStatString() const { return info; }

std::string Item::GetNameString() const {
    return "<color=" + DataManager::RankColor(itemRank) + ">" + item_Name + "</color>";
}

int Item::GetSort() const { return 1; }

std::shared_ptr<Item> Item::CopyItem() const { return std::make_shared<Item>(*this); }

int Item::SaturatingAdd(int a, int b) {
    // Widened before adding, because int overflow is undefined; INT_MAX plus 1 comes out as
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void Item::AddItem() { num = SaturatingAdd(num, 1); }
void Item::AddItem(int count) { num = SaturatingAdd(num, count); }
void Item::CountUp(int count) { num = SaturatingAdd(num, count); }

std::string Item::RankWord(int rank) {
    static const char* const kWords[] = {"일반", "고급", "희귀", "신비", "전설", "마도구"};
    // Guards the array index; GetRankString relies on the empty result to leave out the colour
    // tag.
    if (rank < 0 || rank > 5) return {};
    return kWords[rank];
}

std::string Item::GetRankString() const {
    const std::string word = RankWord(itemRank);
    if (word.empty()) return {};
    return "<color=" + DataManager::RankColor(itemRank) + ">" + word + "</color>";
}
