#pragma once
// Screen 0: the start screen with the dungeon choice, the currencies and the start button.

struct ScreenBuild;

void BuildLobbyScreen(ScreenBuild& build);
