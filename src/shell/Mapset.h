#pragma once
// The parameters of one dungeon: its number, the range of enemy strength over a run, the enemy damage and
// gold scales and the monster kinds that live in it. The lobby's dungeon entries carry one each; the chosen
// one is copied into GameController::mapset, which the run screen reads.
//
// Only the record lives here (and the two lookups the run needs); choosing a dungeon belongs to the lobby.

#include "platform/GameObject.h"

#include <string>
#include <vector>

class Mapset {
public:
    int stageId = 0;
    float minScore = 0;  // dungeonDPS at the start of a run
    float maxScore = 0;  // dungeonDPS after 500 s; also scales the stage boss and the elites
    float minDam = 0;    // copied with the record; nothing reads it
    float maxDam = 0;    // enemy damage scale (the stage boss deals half of it)
    float maxMoney = 0;  // gold scale of run rewards and reward boxes
    // Monster templates of the dungeon. The surround spawner uses index 0 for the unite wave and index 4 for
    // the press wave, so a playable set holds at least five.
    std::vector<Prefab> monsters;
    std::string stageText;  // display name
    // False when the player is too strong for the dungeon: reduced clear diamonds, no kill record.
    bool isRightDPS = true;

    bool IsRightDungeon() const { return isRightDPS; }
    // isRightDPS = 2 x maxScore > the player's maximum attack power, from freshly rebuilt statistics.
    void CheckRightDungeon();
    // A random entry of `monsters`; an empty template (tests false) when there are none.
    const Prefab& GetRandomMonster() const;
    // monsters[id]; an empty template when `id` is out of range (logged once per map set).
    const Prefab& GetRandomMonster(int id) const;
    // Copies everything but isRightDPS (recomputed by the lobby) from `ss`.
    void CopyMapset(const Mapset& ss);

private:
    mutable bool warnedMissing_ = false;
};
