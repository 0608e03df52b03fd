#pragma once
// Start-up of the game objects that live as long as the program: the catalogue, the routine host, the game
// controller, the floating texts and the sound, in that order; then the newbie kit or the one-time repair
// on the first start of the game controller. Boot runs once, before the first screen.

#include <memory>

class AdProvider;
class GameController;

class Loader {
public:
    // False when the catalogue could not be read (the caller stops with a message).
    // `ads` serves the rewarded and interstitial ads (the desktop stand-in when null).
    static bool Boot(std::shared_ptr<AdProvider> ads = nullptr);
    // Undoes Boot in reverse order (end of the program, tests).
    static void Shutdown();
    // The game controller made by Boot.
    static GameController* Game();
    // The first start's hand-out: the newbie kit and "FirstLogin", or the repair once on an old save.
    static void FirstLoginCheck();
    // Balance runs: replaces the equipped set with pieces of `rank` upgraded `level` times, saved.
    static void EquipKit(int rank, int level);
    // Developers: the test currencies and scrolls (GameController::GetTestItem), 999 conversion stones,
    // three rank-0 pieces of every kind and then `pieces` random pieces of mixed ranks and levels, saved at
    // once. Once per save (the key "DeveloperTestItems" marks it).
    static void GrantTestItems(int pieces);
};
