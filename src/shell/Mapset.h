#pragma once
// The parameters of one dungeon: its number, the range of enemy strength over a run, the enemy damage and
// gold scales and the monster kinds that live in it. The lobby's dungeon entries carry one each (read from
// data/dungeons.json by DungeonList, src/run, beside the monsters they name); the chosen one is copied into
// GameController::mapset, which the run screen reads.
//
// Only the record lives here (with the lookups the run needs); choosing a dungeon belongs to
// DungeonSelectManager.

#include "platform/core/GameObject.h"

#include <functional>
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
    // Picture of the lobby entry (a SpriteFactory path). Not copied by CopyMapset; nothing reads it.
    std::string images;
    // Floor tile of the run screen (a SpriteFactory path), drawn by its ScrollBackground. Follows stageId,
    // so CopyMapset carries it along.
    std::string background;
    std::string stageText;  // display name
    // The boss of the boss stage: the name its class registered under, which is also its section of
    // data/bosses.json ("Demon" is the DemonBoss) and its picture ("Images/Bosses/Demon").
    std::string boss = "Demon";
    // The drawn look of the dungeon's fight: the arena wall, the bosses' shots and the special monsters
    // (spitter, healer, spawn boss) take their pictures numbered `look` ("Images/Arena/Wall_<look>" ...).
    int look = 0;
    // False when the player is too strong for the dungeon: reduced clear diamonds, no kill record.
    bool isRightDPS = true;

    bool IsRightDungeon() const { return isRightDPS; }
    // isRightDPS = 2 x maxScore > the player's maximum attack power, from freshly rebuilt statistics.
    void CheckRightDungeon();
    // A random entry of `monsters`; an empty template (tests false) when there are none.
    const Prefab& GetRandomMonster() const;
    // monsters[id]; an empty template when `id` is out of range (logged once per map set).
    const Prefab& GetRandomMonster(int id) const;
    // Copies stageId, the five figures, monsters, background, stageText, boss and look from `ss`; not
    // `images`, not isRightDPS (recomputed by the lobby).
    void CopyMapset(const Mapset& ss);
    // The lobby entry's button: `choose(*this)`. Nothing without a dungeon selector.
    void SelectMapset() const;
    // Writes stageId to the debug log (a developer button).
    void TTTTpset() const;

    // The dungeon selector's choice of a dungeon (DungeonSelectManager::ChangeDungeon of the selector on the
    // screen), set by the selector when it wakes; SelectMapset calls it.
    static inline std::function<void(const Mapset&)> choose;

private:
    mutable bool warnedMissing_ = false;
};
