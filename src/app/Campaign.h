#pragma once
// The whole game played by the computer (`--headless --campaign RUNS`): from the save it finds (a fresh one
// gets the newbie kit), it plays a run with the autopilot, goes back to the lobby through the end panel's
// button, does there what a thoughtful player does (CampaignLobby), picks the hardest open dungeon it can
// survive, waits on the lobby for tickets when it has fewer than a run costs, and goes again: RUNS times or
// until the last dungeon is cleared. Everything goes through the buttons a player taps.
//
// The clock is the program's virtual one: runs at the headless frame (1/60 s, or --speed), the lobby at
// 1/20 s frames, ticket waits at 1/4 s frames; the device clock (gifts, tickets) starts at a fixed local time
// and moves with the virtual clock, so the same seed plays the same campaign on any day.
//
// The report (JSON): per run the dungeon, result, survival, kills, level, gold and diamonds earned and spent
// (the lobby visit before the run and the run itself), the tickets and the wait before it, the power figure and
// the pieces of the set it was played with; per dungeon the run and the play time of its first clear; the
// lobby's totals (milestones, gifts, boxes, wears, fusions, dismantled pieces, upgrades, conversions); what the
// save holds at the end (gold, diamonds, tickets, power, pieces in the list, the worn set).

#include "app/AppOptions.h"
#include "app/CampaignHands.h"
#include "app/CampaignLobby.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class Campaign {
public:
    // The device clock when a campaign begins: 2027-01-04 09:00 local time.
    static constexpr int64_t kStartLocalTicks = 639'346'500'000'000'000;
    static constexpr double kLobbyFrame = 1.0 / 20.0;
    static constexpr double kWaitFrame = 0.25;
    // A run still going after this much run time is left through the pause panel.
    static constexpr float kLongestRun = 1800.0f;

    explicit Campaign(const AppOptions& options);

    // Plays the campaign on `host`'s frames. Returns the exit code (0; 1 when the lobby could not be reached).
    int Play(const CampaignHands::Host& host);
    nlohmann::ordered_json Report() const;
    // Writes the report to the file asked for, else standard output. Returns the exit code.
    int Finish() const;

    // The seed of run `number`'s own random stream, from the campaign's seed: each run plays differently.
    static uint32_t RunSeed(uint32_t seed, int number);

    struct Attempt {
        int run = 0;
        float survival = 0;
        float power = 0;
    };
    // The dungeon of the next run, given the newest open one, the last try there and the power worn now: the
    // newest unless its last try failed before the boss and the kit has not grown by kPowerGrowth since; then
    // the one before it, whose clear pays the scrolls, pieces and diamonds a failure does not.
    static int PickDungeon(int frontier, const std::optional<Attempt>& lastAtFrontier, float powerNow);
    static constexpr float kPowerGrowth = 1.05f;

private:
    int PickDungeon() const;
    // One run from the lobby's start button to the lobby again; false when it could not be played.
    bool PlayRun(CampaignHands& hands, CampaignLobby& lobby, int number, int dungeon);
    static nlohmann::ordered_json KitReport();
    // A copy of the save as it is at the first clear of `dungeon` (--snapshots).
    void Snapshot(int dungeon) const;

    AppOptions options_;
    int exitCode_ = 0;
    std::vector<nlohmann::ordered_json> runs_;
    std::vector<std::optional<nlohmann::ordered_json>> clears_;
    std::vector<std::optional<Attempt>> lastTry_;
    nlohmann::ordered_json lobby_;
    nlohmann::ordered_json totals_;
    nlohmann::ordered_json end_;
    bool finished_ = false;
    bool stopped_ = false;
};
