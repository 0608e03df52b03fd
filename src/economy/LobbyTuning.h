#pragma once
// Values of the lobby's objects that designers set and code only reads (data/lobby.json): the ticket ceiling
// and recharge interval, the waits of the two free gifts, and the address of the game's store page. Every
// value has a default here, so a missing or partly broken file still gives a working lobby (logged once).

#include <string>
#include <vector>

struct DataProblem;

struct LobbyTuning {
    int ticketMax = 30;
    int ticketRechargeSeconds = 30;
    float silverBoxWaitMs = 100000;
    float diamondWaitMs = 600000;
    std::string storeUrl;

    // Values of the wrong type or outside their range keep their defaults; each problem goes to `problems`,
    // or to the log when that is null.
    static LobbyTuning FromJson(const std::string& json, std::vector<DataProblem>* problems = nullptr);
    // Read once from data/lobby.json.
    static const LobbyTuning& Get();
    // Tests: replaces what Get returns.
    static void Override(const LobbyTuning& tuning);
};
