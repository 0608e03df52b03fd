#pragma once
// The run screen (screens 1 and 3): camera, endless background, the character, the stage controller with
// its surround spawner, the rune and item managers, and the canvas with the HUD and the run's panels, all
// for the dungeon in GameController::mapset.

// Each run draws from a random stream of its own, started from the seed and the dungeon when the screen is
// built, so the same seed, dungeon and equipped set give the same run whatever came before it.

#include <cstdint>
#include <optional>

struct ScreenBuild;

void BuildRunScreen(ScreenBuild& build);
// The seed every run's stream starts from (with its dungeon); without one each run draws its own start
// from the program's stream. The program passes --seed.
void SetRunSeed(std::optional<uint32_t> seed);
