#pragma once
// Tuning values of enemy fire and the bosses that designers set and code only reads: the projectile
// templates behind the pool tags "EnemyFire" and "BossFire", the variants (braking, splitting, weaving,
// timed bombs, stones, missiles), the aimed shots of ordinary monsters, the scripted bosses (one section
// each, for every boss registered in BossKinds) and the arena wall of the boss stage. They live in data/bosses.json; every value has a default here, so a missing
// or partly broken file still gives a playable fight (each problem is logged once, with file and key).
//
// Templates read these when they build an object; components never read the file themselves.

#include "equipment/DataProblem.h"

#include <map>
#include <string>
#include <vector>

struct BossTuning {
    // One projectile template: its picture, drawn size, trigger and flight.
    struct Shot {
        std::string sprite = "Images/Projectiles/Shot_0";
        float size = 0.5f;            // longer side of the picture, world units
        float colliderRadius = 0.2f;  // trigger circle, world units
        float arrivalSpeed = 5.0f;    // world units per second (shooters usually set their own)
        float damage = 1.0f;          // template damage (the missile boss multiplies it by its own)
        // Distance from the player past which a shot ends even if no camera saw it leave the view (headless
        // runs, shots fired off screen). Beyond the view's half diagonal (about 18.4 units).
        float maxRange = 26.0f;
        int prewarm = 0;  // pooled templates: instances built when the run screen is built
    };
    Shot enemyFire;  // pool "EnemyFire": aimed monster shots and the bosses' ShootArrow
    Shot bossFire;   // pool "BossFire": bullet-pattern shots

    // --- Aimed shots of ordinary monsters (kinds whose data says "shoots") ---
    float shooterRange = 9.0f;   // a monster shoots only at a player this close, world units
    float shooterWindUp = 0.4f;  // seconds of visible wind-up before each shot

    // --- Variants ---
    Shot stopArrow;       // the magician's braking projectile
    float stopSec = 0.5f;   // one braking, seconds
    float termSec = 1.4f;   // period of the braking cycle, seconds
    Shot zigZagArrow;     // the thunder boss's weaving projectile
    float zigZagSpeed = 0.5f;  // seconds of one side-to-side sweep
    Shot splitArrow;      // the thunder boss's splitting projectile
    Shot fragment;        // its fragments
    Shot stone;           // the stone boss's stones (arrivalSpeed is the template speed the boss multiplies)
    Shot missile;         // missile boss skill 1: one barrage missile
    float missileHeading = 180.0f;  // degrees; 180 flies down the arena
    Shot heavy;           // missile boss skill 2: the heavy projectile
    float heavyHeading = 180.0f;
    Shot bomb;            // missile boss skill 4: one timed bomb of the stepped row
    float bombHeading = 90.0f;
    float boomTime = 1.6f;          // seconds until a bomb turns into its explosion
    float explosionRadius = 1.6f;   // world units
    float explosionLife = 0.35f;    // seconds the explosion stays and hurts

    // --- The scripted bosses, by section name (a dungeon names its boss in data/dungeons.json) ---
    struct Boss {
        std::string name;             // section, as the boss registered itself (BossKinds), and picture name
        std::string displayName = "보스";
        float patternCool = 2.0f;     // seconds between attack routines (halved in phase 3)
        float plusSpeed = 0.0f;       // added to projectile speeds and counts
        float size = 3.0f;            // drawn size, world units
        float colliderRadius = 1.1f;  // body circle, world units
        float windUp = 0.6f;          // seconds of the visible wind-up before each animation-driven skill
    };
    // One for every registered boss kind, keyed by its section name: the kind's own defaults, then what its
    // section of the file sets.
    std::map<std::string, Boss> bosses;
    // The boss whose section is `name` ("Demon" ...); null when no boss registered that name.
    const Boss* Find(const std::string& name) const;

    // --- Demon weapons ---
    float weaponLength = 2.4f;  // fork and spear, world units
    float weaponWidth = 0.4f;   // of the hit box; the picture is 2.2 times as wide

    // --- The arena wall placed when the boss stage begins ---
    float arenaWidth = 20.0f;   // inner size, world units
    float arenaHeight = 30.0f;
    float wallThickness = 0.8f;

    BossTuning();

    // The values from data/bosses.json, read on first use; defaults for anything missing or malformed.
    static const BossTuning& Get();
    // Parses `json` over the defaults; every value refused also goes to `problems` when given (the data
    // check), pictures the game does not draw among them.
    static BossTuning FromJson(const std::string& json, std::vector<DataProblem>* problems = nullptr);
    static constexpr const char* kFileName = "bosses.json";
    // Tests: replaces what Get returns.
    static void Override(const BossTuning& tuning);
};
