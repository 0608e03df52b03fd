#pragma once
// The run screen (screens 1 and 3): camera, endless background, the character, the stage controller with
// its surround spawner, the rune and item managers, and the canvas with the HUD and the run's panels, all
// for the dungeon in GameController::mapset.

struct ScreenBuild;

void BuildRunScreen(ScreenBuild& build);
