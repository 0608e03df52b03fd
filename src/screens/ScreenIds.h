#pragma once
// Screen numbers. 0, 1, 3 and 4 are the game's own; the sandbox is the developers' test screen.

enum ScreenId : int {
    kScreenLobby = 0,
    kScreenRun = 1,
    kScreenRunAgain = 3,  // the run, reached through the loading screen (restart, next)
    kScreenVersus = 4,    // nothing defined for it
    kScreenSandbox = 90,
};
