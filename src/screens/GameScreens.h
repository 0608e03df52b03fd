#pragma once
// Registers every screen of the game with the screen manager: 0 the start screen, 1 and 3 the run, and the
// developers' sandbox.

void RegisterGameScreens();
