#pragma once
// The calls rewards make into the shop side of the lobby: adding tickets (the ticket manager), box keys and
// the two timed gifts (the box managers). Each hook's default pays for real without the lobby (tickets go to
// the saved stock, keys to their saved counts, the gifts through SilverBoxManager's static rewards); the
// ticket manager sets its own hook while it lives. Reset puts the defaults back (screen teardown, tests).
//
// Main thread only. A hook must not throw.

#include <functional>

struct EconomySeams {
    // TicketRechargeManager::AddTicket(n). Default: the saved "TicketAmount" (30 when never saved) + n.
    std::function<void(int n)> addTicket;
    // As CashManager::AddSilverKey(n) / AddGoldKey(n): the saved "silverKey" / "goldKey" + n, then
    // keyCountChanged.
    std::function<void(int n)> addSilverKey;
    std::function<void(int n)> addGoldKey;
    // The free silver box after its ad, and the 20-diamond gift after its ad. Default: empty, and the ad
    // manager pays them through SilverBoxManager::RewardGetGift / RewardDiaGift.
    std::function<void()> silverBoxGift;
    std::function<void()> diamondGift;
    // The lobby's key counts are shown anew (gold: the gold key's, otherwise the silver key's). Set by the
    // shop (CashManager) when it wakes; not touched by Reset.
    static inline std::function<void(bool gold)> keyCountChanged;

    static EconomySeams& Get();
    static void Reset();

    // Calls with the defaults filled in, so call sites need no test.
    static void AddTicket(int n);
    static void AddSilverKey(int n);
    static void AddGoldKey(int n);
    static void SilverBoxGift();
    static void DiamondGift();
};
