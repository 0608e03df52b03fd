#pragma once
// What the next upgrade of a piece costs, by its current level u (going to u + 1): the gold and the scrolls.
// Pure functions; the inventory screen and the shop's gold offers read them.

class UpgradeCost {
public:
    // 200 x L up to L = u + 1 = 25, then 500u - 7000, 1000u - 24000, 2000u - 68000, 5000u - 230000 and
    // 10000u - 550000 from L = 26, 36, 46, 56 and 66 on (u = 25 costs 5500, u = 65 costs 100000).
    static int GetNeedMoney(int upgradeNum);
};
