#pragma once
// Keeps the run screen full of monsters from the start of a run until the boss stage: single monsters on
// the border of a 24 x 34 box around the player at an interval that shrinks over the first nine minutes
// (ease-in-out from firstTick down to 0.03 s at 540 s), the unite wave (30 fast monsters charging from one
// side) and the press wave (a ring of 100 slow, tough monsters closing in). It counts the monsters it has
// alive (mobNum, press mobs not counted) and the kills of the run (killCount), and its ordinary monsters may
// leave a reward box.
//
// One per run screen, referenced by StageController::aroundSpawner, which calls Initializing at run start
// and clears isSpawning when the boss stage begins. The monster kinds come from the run's map set
// (StageController::Map().monsters: index 0 for the unite wave, 4 for the press wave, so at least five).
// All four routines run on the spawner in game time and end with it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

#include <string_view>
#include <vector>

class Monster;
struct DataProblem;

class AroundSpawner : public Component {
public:
    float posX = 0;  // offset from the player of the spawn point chosen last, world units
    float posY = 0;
    Prefab rewardObject;  // reward box an ordinary monster may leave (empty: none)
    float firstTick = 1;  // spawn interval at the start of the run, seconds (editor value, data/spawner.json)
    float spawnTick = 1;  // current spawn interval, seconds
    bool isSpawning = false;  // false ends the routines at their next step
    int mobNum = 0;           // counted monsters alive: ordinary monsters and unite mobs
    int killCount = 0;        // deaths of counted monsters in this run

    // Ordinary spawns stop while more than this many counted monsters live (so at most 461 from that path).
    static constexpr int kMobCap = 460;

    // Run start: killCount = 0, spawning on, spawnTick = firstTick, then TimerTick, TickSpawn,
    // SpawnPressMobCor and SpawnUniteMobCor start in that order. The object must be active.
    void Initializing();
    void SetSpawning(bool stat) { isSpawning = stat; }
    // firstTick = spawnTick = time (the developer panel).
    void SetSpawnTime(float time);

    // Once a second until the interval has passed its floor: spawnTick from the run time.
    Routine TimerTick();
    // One ordinary monster, then a wait of spawnTick, while spawning.
    Routine TickSpawn();
    // Press waves every 80 - a to 110 - 2a seconds (a = difficulty clamped to 0..9).
    Routine SpawnPressMobCor();
    // After 60 s, unite bursts every 13 - a to 17 - a seconds; a burst holds a random number of waves.
    Routine SpawnUniteMobCor();

    // 4x^3 below 0.5, else 1 - (2 - 2x)^3 / 2; also applied beyond 1, where it exceeds 1.
    static float EaseInOutCubic(float x);
    // spawnTick for run time `timer` and `firstTick`: clamp(firstTick - ease(timer / 540) x (firstTick -
    // 0.03), 0.02, 2^31).
    static float IntervalAt(float timer, float firstTick);

    // SpawnMonster of a random kind of the map set.
    void RandomSpawn();
    // One ordinary monster of kind `mon` on the border of the box around the player; nothing while mobNum
    // is above kMobCap. Returns the monster, or null when none was made.
    Monster* SpawnMonster(const Prefab& mon);
    void SpawnUniteMob();
    void SpawnPressMob();

    // Death handlers.
    // May leave a copy of rewardObject where `pos` died, with a chance of spawnTick x 0.024.
    void RandomReward(GameObject& pos);
    // mobNum - 1, killCount + 1.
    void CountDown(GameObject& tt);
    // Removal handler: mobNum - 1.
    void CountDown2();

    // The spawner object as the run screen builds it, with firstTick (and the rest of the spawner's tuning)
    // from data/spawner.json; defaults when the file is missing or broken (logged once).
    static Prefab MakeTemplate();
    static constexpr const char* kFileName = "spawner.json";
    // firstTick from data/spawner.json's text (1 s when missing or refused; problems to `problems` or the log).
    static float ReadFirstTick(std::string_view json, std::vector<DataProblem>* problems = nullptr);

private:
    void Count(Monster& m);
    bool warnedNoKinds_ = false;
};
