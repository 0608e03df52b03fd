#include "inventory/UpgradeCost.h"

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
