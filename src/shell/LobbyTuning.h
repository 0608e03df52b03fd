#pragma once
// Values of the lobby's objects that designers set and code only reads (data/lobby.json): the ticket ceiling
// and recharge interval, the waits of the two free gifts, and the address of the game's store page. Every
// value has a default here, so a missing or partly broken file still gives a working lobby (logged once).

#include <string>

struct LobbyTuning {
    int ticketMax = 30;
    int ticketRechargeSeconds = 30;
    float silverBoxWaitMs = 100000;
    float diamondWaitMs = 600000;
    std::string storeUrl;

    static LobbyTuning FromJson(const std::string& json);
    // Read once from data/lobby.json.
    static const LobbyTuning& Get();
    // Tests: replaces what Get returns.
    static void Override(const LobbyTuning& tuning);
};
