#pragma once
// The fighting half of the autopilot: what the character sees of enemy fire, the boss, the arena and the
// pickups worth a detour, turned into steering pushes, and the fight's part of the run report. Autopilot's
// Steer adds these to its crowd push; each is zero when there is nothing of its kind around.

#include "platform/core/MathTypes.h"

#include <nlohmann/json.hpp>

struct AutopilotFight {
    // Away from shots that will pass near the character within the next moments (their flight projected
    // ahead), and from the demon's weapons. `threat` gets how pressing the nearest one is (0 none .. 1).
    static Vector2 DodgeShots(Vector2 me, float* threat = nullptr);
    // During the boss stage: keep within arrow range of the boss but out of its reach, and inside the
    // arena's wall. Zero outside the boss stage.
    static Vector2 BossAndArena(Vector2 me);
    // Towards reward boxes, forge items and (when hurt) heal items in sight. `urgent` is set when a heal is
    // badly needed (it is then worth going for through a crowd).
    static Vector2 Pickups(Vector2 me, bool* urgent = nullptr);

    // Appends boss, enemyShots, zones, elitesKilled and rewardBoxes to `report`.
    static void Report(nlohmann::ordered_json& report);
};
