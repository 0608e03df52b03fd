#pragma once
// What the next upgrade of a piece costs, by its current level u (going to u + 1): the gold and the scrolls,
// and which scroll its kind uses. Pure functions; the inventory screen, dismantling and the shop read them.

class UpgradeCost {
public:
    // 200 x L up to L = u + 1 = 25, then 500u - 7000, 1000u - 24000, 2000u - 68000, 5000u - 230000 and
    // 10000u - 550000 from L = 26, 36, 46, 56 and 66 on (u = 25 costs 5500, u = 65 costs 100000).
    static int GetNeedMoney(int upgradeNum);
    // 2 up to u = 2, then 4, 6, 8 for u = 3, 4, 5; 10 for 6 to 9; then by fives of u: 15, 20, 26, 30, 40,
    // 50, 70, 100, 150, 200, 250, 300 (u = 10 to 69), and 400 from u = 70 on.
    static int GetNeedScroll(int upgradeNum);
    // The scroll material of a kind: 1 for head and body, 2 for a weapon, 3 for a necklace or ring.
    static int ScrollIdOf(int armorType);
};
