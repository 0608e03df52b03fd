#pragma once
// What the command line asks of one start of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    int frames = -1;  // headless: stop after this many frames (-1: until the run or the program ends)
    std::optional<uint32_t> seed;
    std::string saveDir;  // empty: the platform's preference folder
    std::string dataDir;  // empty: data/ next to the executable
    std::string screen;   // a screen to open at once by name ("sandbox", "inventory", "craft"), empty for the normal start
    int crowd = -1;       // sandbox: monsters in its crowd (-1: its own 1000), and the crowd is shown first
    int dungeon = -1;     // start a run of this dungeon at once
    bool autopilot = false;
    int campaignRuns = 0;  // headless: play the whole game from the save, this many runs at most (--campaign)
    std::string snapshotDir;  // campaign: keep a copy of the save at each dungeon's first clear here
    float speed = 1.0f;   // headless: length of a virtual frame in sixtieths of a second
    std::string reportFile;
    std::string screenshotFile;
    std::string scriptFile;  // headless: play these steps (ScriptDriver.h) instead of a set number of frames
    bool checkData = false;
    bool fullscreen = false;
    std::string logLevel;
    int kitRank = -1;  // balance runs: wear a full set of this rank at +10 before the first screen
    float fromSeconds = 0;  // testing and balance only: every run's clock starts here (--from)
    bool god = false;       // testing and balance only: the character takes no damage (--god)
    double frameDelayMs = 0;  // testing only: wall time slept after every headless frame, as on a loaded machine
    int testItems = -1;  // developers: the test currencies and this many random pieces before the first screen
    bool developer = false;  // the developer panels: test grants in the lobby's settings, the run's item panel
    std::vector<int> runes;  // ability runes (ids of RunItems.json) every run starts with, one copy per mention
};

// The exit status of a bad option (the same as bad data): the reason is one line on standard error.
inline constexpr int kBadOptions = 2;

// Parses argv. Returns the exit code to stop with (0 after help or version, kBadOptions for a bad option), or
// nothing to go on.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
