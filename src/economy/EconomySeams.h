#pragma once
// The calls rewards make into the shop side of the lobby: adding tickets (the ticket manager), box keys and
// the two timed gifts (the box managers). Those parts are built separately; each hook here has a default
// that works without them (tickets and keys go straight to their saved counts, the gifts only log), and the
// part that owns the real thing sets its hook when it starts. Reset puts the defaults back (screen teardown,
// tests).
//
// Main thread only. A hook must not throw.

#include <functional>

struct EconomySeams {
    // TicketRechargeManager::AddTicket(n). Default: the saved "TicketAmount" (30 when never saved) + n.
    std::function<void(int n)> addTicket;
    // CashManager::AddSilverKey(n) / AddGoldKey(n). Default: the saved "silverKey" / "goldKey" + n.
    std::function<void(int n)> addSilverKey;
    std::function<void(int n)> addGoldKey;
    // SilverBoxManager::RewardGetGift: the free silver box after its ad. Default: nothing (logged).
    std::function<void()> silverBoxGift;
    // SilverBoxManager::RewardDiaGift: the 20-diamond gift after its ad. Default: nothing (logged).
    std::function<void()> diamondGift;

    static EconomySeams& Get();
    static void Reset();

    // Calls with the defaults filled in, so call sites need no test.
    static void AddTicket(int n);
    static void AddSilverKey(int n);
    static void AddGoldKey(int n);
    static void SilverBoxGift();
    static void DiamondGift();
};
