#pragma once
// Tuning values of the run screen's objects that designers set and code only reads: the length of a
// difficulty step, the player's outer targeting radius, the arrow's flight, what a stone or a coin is worth in
// movement terms. They live in data/run.json; every value has a default here so a missing or partly broken
// file still gives a playable run (the problem is logged once).
//
// Templates read these when they build an object; components never read the file themselves.

#include <string>
#include <vector>

struct DataProblem;

struct RunTuning {
    // --- StageController ---
    float levelUpTime = 60.0f;  // seconds per difficulty step

    // --- PlayerController ---
    float playerRadius = 8.0f;      // outer targeting radius, world units
    float playerStartLevel = 1.0f;  // level shown by the first level-up panel

    // --- PlayerArrow (pool tag "PlayerArrow") ---
    float arrowArrivalSpeed = 16.0f;  // world units per second
    float arrowDamagePer = 1.0f;
    float arrowRadius = 0.25f;       // collider radius of the arrow, world units
    bool arrowIsPenetration = false;
    // Distance from the player past which a flying arrow ends its flight even if no camera reports it off
    // screen (headless runs have no view). Larger than the view's half diagonal (~18.4 units).
    float arrowMaxRange = 24.0f;
    int arrowPrewarm = 32;  // instances built ahead so the first volleys allocate nothing

    // --- AroundArrow ---
    float aroundArrowSpeed = 3.0f;   // radians per second
    float aroundArrowRadius = 2.0f;  // orbit radius, world units
    float aroundArrowDamagePer = 0.5f;

    // --- Pickups ---
    float expStoneExp = 5.0f;
    float expStoneRadius = 0.3f;  // trigger radius, world units
    float coinJumpRadius = 1.5f;
    float coinMagnetRadius = 3.0f;  // carried like the editor value; no behaviour reads it
    float jumpObjectJumpRadius = 1.5f;
    bool jumpObjectIsMoving = true;
    bool jumpObjectIsFixed = false;
    float pickupRadius = 0.4f;  // trigger radius of coins, orbs and item drops

    // --- Trading spots ---
    float tradingSpotFirstTime = 120.0f;      // seconds into the run of the first spot
    float tradingSpotInterval = 90.0f;        // seconds between spots (none while one stands)
    float tradingSpotDistance = 7.0f;         // world units from the character where a spot appears
    float tradingSpotRadius = 0.9f;           // its trigger
    float tradingSpotRemoveDistance = 26.0f;  // a spot left this far behind goes

    // The values from data/run.json, read on first use; defaults for anything missing or malformed.
    static const RunTuning& Get();
    // Parses `json` over the defaults; unknown keys are ignored. A value of the wrong type or outside its
    // range keeps the default, and the problem goes to `problems` (or the log when that is null).
    static RunTuning FromJson(const std::string& json, std::vector<DataProblem>* problems = nullptr);
    // Tests: replaces what Get returns (nothing reads the file afterwards).
    static void Override(const RunTuning& tuning);
};
