#pragma once
// Counts of one run that no single part owns, kept for the run report and the tests: shots fired by enemies,
// zones entered, elites killed, reward boxes opened, and the stage boss's fight (placement, death, highest
// phase, shots). Plain class-wide numbers, reset when a run starts (StageController's run start).
//
// Main thread only. Nothing in the game reads them to decide anything.

#include "platform/core/Object.h"

#include <map>
#include <string>
#include <vector>

class Arrow;
class Monster;

// Damage the character took from one source (a kind of monster's shots or touch), as the run report tells it.
struct RunTallyHurt {
    int hits = 0;
    float damage = 0;
};

// One hit the character took.
struct RunTallyHit {
    float at = 0;  // run clock, seconds
    std::string source;
    float damage = 0;
};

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
    // What hurt the character: damage by source ("탄환: 고블린", "접촉: 고블린 엘리트", ...), and its last hits,
    // newest last (at most kLastHits).
    static inline std::map<std::string, RunTallyHurt> hurtBy;
    static inline std::vector<RunTallyHit> lastHits;
    static constexpr size_t kLastHits = 8;
    // The source of the hit about to be dealt to the character: set by the shot, the touch or the weapon just
    // before it calls the character's GetDamage, which takes it (and clears it) whether or not the hit lands.
    static inline std::string pendingSource;

    // Everything back to zero (run start, tests).
    static void Reset();
    // One projectile fired by `shooter` (may be null: a fragment or a shot whose shooter is gone).
    static void CountShot(const Monster* shooter);
    // The same, and the shot remembers its shooter for the damage it deals (null shot: counted only).
    static void CountShot(const Monster* shooter, Arrow* shot);
    // A monster's name as a source: its kind's name, with " 엘리트" for a zone's elite ("?" without a name).
    static std::string NameOf(const Monster& m);
    // The character lost `taken` health at run time `at` to `source` (empty: unknown).
    static void NoteHurt(const std::string& source, float taken, float at);
};
