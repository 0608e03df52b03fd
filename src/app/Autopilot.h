#pragma once
// The computer player for headless runs, tests and balance reports. Every frame it steers the character
// through the joystick override: away from the crowd around it, towards experience stones when the way is
// clear, and into trading spots it passes. It takes level-up cards, trades when the offer is better than
// what it gives, answers the revive offer, and when the run has ended it writes the JSON
// report (seed, dungeon, result, survival time, kills, level, runes, payouts, items, what the abilities did,
// damage by source, trades, peak crowd, frame costs and start-up on the wall and on the CPU clock).

#include "app/AppOptions.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Autopilot {
public:
    explicit Autopilot(const AppOptions& options);
    ~Autopilot();

    // After each frame, with what it cost in milliseconds on the wall clock and on the thread's CPU clock (0
    // when not measured). True when the program should stop (the run has ended and its end list has been
    // shown).
    bool AfterFrame(double wallMs, double cpuMs = 0.0);
    // The program's start (main) to the end of its first frame, on the wall clock and on the process's CPU
    // clock, in milliseconds; the report gives it when it was set.
    void SetStartUp(double wallMs, double cpuMs);
    // Writes the report (to the file asked for, else standard output). Returns the exit code.
    int Finish();

    // The report as it stands.
    nlohmann::ordered_json Report() const;

    // The steering for one frame, from the character's surroundings (exposed for tests).
    static struct Vector2 Steer();
    // What each ability rune held in the run did, by id: copies, activations, its damage, hits and kills,
    // health restored and its own figures (AbilityLedger).
    static nlohmann::ordered_json AbilitiesReport();
    // Damage, hits, kills and share of the damage of the arrows and of each skill that hit something.
    static nlohmann::ordered_json DamageReport();

private:
    void Observe();
    void Decide();
    void TakeCard();
    // At an open trader: exchanges while the offer is worth more than the Common runes it costs, then
    // closes it.
    void Trade();

    AppOptions options_;
    // The frames the run was playing (time running, not yet ended): their number and their costs.
    std::vector<int> frameNumbers_;
    std::vector<double> frameWallMs_;
    std::vector<double> frameCpuMs_;
    std::optional<std::pair<double, double>> startUpMs_;  // wall, CPU
    int peakMonsters_ = 0;
    int frames_ = 0;
    int framesSinceEnd_ = -1;
    bool reachedBoss_ = false;
    float survival_ = 0.0f;
    int kills_ = 0;
    float level_ = 1.0f;
    int revivesTaken_ = 0;
    bool answeredRevive_ = false;
    int cardsTaken_ = 0;
    int traderFrames_ = 0;
    bool ended_ = false;
    bool runEnded_ = false;  // the stage itself ended (not only watched to the boss stage)
    bool won_ = false;
    int gold_ = 0;
    int diamonds_ = 0;
    nlohmann::ordered_json runes_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json items_ = nlohmann::ordered_json::array();
};
