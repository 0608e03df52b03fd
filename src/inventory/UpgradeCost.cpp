/*
 * Prices an upgrade from its current level and picks the scroll for an armor type, by plain
 * arithmetic and one fixed table, with no stored state.
 */
#include "inventory/UpgradeCost.h"

#include <array>
#include <cstddef>

int UpgradeCost::GetNeedMoney(int upgradeNum) {
    const int u = upgradeNum < 0 ? 0 : upgradeNum;
    const int level = u + 1;
    if (level <= 25) return 200 * level;
    if (level <= 35) return 500 * u - 7000;
    if (level <= 45) return 1000 * u - 24000;
    if (level <= 55) return 2000 * u - 68000;
    if (level <= 65) return 5000 * u - 230000;
    return 10000 * u - 550000;
}

int UpgradeCost::GetNeedScroll(int upgradeNum) {
    const int u = upgradeNum < 0 ? 0 : upgradeNum;
    if (u <= 2) return 2;
    if (u <= 5) return 2 * (u - 1);  // 4, 6, 8
    if (u <= 9) return 10;
    // From u = 10 the count steps every five levels.
    static constexpr std::array<int, 12> kByFives{15, 20, 26, 30, 40, 50, 70, 100, 150, 200, 250, 300};
    // Integer division: u = 37 gives step 5 and so 50 scrolls; u = 70 gives step 12, just past the
    // table, and falls to 400.
    const int step = (u - 10) / 5;
    return step < static_cast<int>(kByFives.size()) ? kByFives[static_cast<std::size_t>(step)] : 400;
}

int UpgradeCost::ScrollIdOf(int armorType) {
    if (armorType < 2) return 1;
    return armorType == 2 ? 2 : 3;
}
