#pragma once
// What the shipped data/RunItems.json holds, read straight from the file: tests state the data's own count
// and ids rather than a number that the next rune would make wrong.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

struct ShippedRunItems {
    std::vector<int> statIds;
    std::vector<int> abilityIds;  // in file order

    static ShippedRunItems Read() {
        ShippedRunItems s;
        const auto doc = nlohmann::json::parse(std::ifstream(std::string(ARROWSTORM_SOURCE_DATA_DIR) + "/RunItems.json"));
        for (const auto& row : doc.at("items"))
            (row.at("isStatus").get<bool>() ? s.statIds : s.abilityIds).push_back(row.at("id").get<int>());
        return s;
    }
    size_t Count() const { return statIds.size() + abilityIds.size(); }
    int LargestAbilityId() const { return abilityIds.empty() ? 0 : *std::max_element(abilityIds.begin(), abilityIds.end()); }
};
