#pragma once
// Counts of one run that no single part owns, kept for the run report and the tests: shots fired by enemies,
// zones entered, elites killed, reward boxes opened, and the stage boss's fight (placement, death, highest
// phase, shots). Plain class-wide numbers, reset when a run starts (StageController's run start).
//
// Main thread only. Nothing in the game reads them to decide anything.

#include "platform/core/Object.h"

#include <string>

class Monster;

// The stage boss of the boss stage, as the run report tells it.
struct RunTallyBoss {
    std::string name;         // class name, e.g. "DemonBoss"
    std::string displayName;  // shown name
    bool placed = false;
    bool killed = false;
    float placedAt = 0;    // run clock when it was placed, seconds
    float diedAt = 0;      // run clock when it died, seconds
    int highestPhase = 0;
    int shots = 0;         // projectiles it fired
    Ref<Monster> monster;  // null once it is gone
};

struct RunTally {
    using Boss = RunTallyBoss;

    static inline int enemyShots = 0;       // projectiles fired by all enemies
    static inline int zonesEntered = 0;     // monster zones the player entered
    static inline int elitesKilled = 0;     // zone elites killed
    static inline int rewardBoxesOpened = 0;
    static inline float goldFound = 0;      // gold from reward boxes and coins picked up (paid at once)
    static inline Boss boss;

    // Everything back to zero (run start, tests).
    static void Reset();
    // One projectile fired by `shooter` (may be null: a fragment or a shot whose shooter is gone).
    static void CountShot(const Monster* shooter);
};
