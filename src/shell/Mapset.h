#pragma once
// The parameters of one dungeon: its number, the range of enemy strength over a run, the enemy damage and
// gold scales and the monster kinds that live in it. The lobby's dungeon entries carry one each (read from
// data/dungeons.json by Dungeons()); the chosen one is copied into GameController::mapset, which the run
// screen reads.
//
// Only the record lives here (with the lookups the run needs); choosing a dungeon belongs to
// DungeonSelectManager.

#include "platform/core/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

struct DataProblem;
struct MonsterDungeonDef;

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
    // False when the player is too strong for the dungeon: reduced clear diamonds, no kill record.
    bool isRightDPS = true;

    bool IsRightDungeon() const { return isRightDPS; }
    // isRightDPS = 2 x maxScore > the player's maximum attack power, from freshly rebuilt statistics.
    void CheckRightDungeon();
    // A random entry of `monsters`; an empty template (tests false) when there are none.
    const Prefab& GetRandomMonster() const;
    // monsters[id]; an empty template when `id` is out of range (logged once per map set).
    const Prefab& GetRandomMonster(int id) const;
    // Copies stageId, the five figures, monsters, background and stageText from `ss`; not `images`, not
    // isRightDPS (recomputed by the lobby).
    void CopyMapset(const Mapset& ss);
    // The lobby entry's button: DungeonSelectManager::instance->ChangeDungeon(*this). Nothing without a
    // dungeon selector.
    void SelectMapset() const;
    // Writes stageId to the debug log (a developer button).
    void TTTTpset() const;

    // --- The dungeons of the game (data/dungeons.json) ---
    // Read once; later calls return the same list, ordered by stageId 0, 1, 2, ... A missing or broken file
    // is logged once and answered with a single playable dungeon 0, so the lobby always has a choice.
    static const std::vector<Mapset>& Dungeons();
    // The dungeon `stageId`, or dungeon 0 for an unknown id (logged).
    static const Mapset& Dungeon(int stageId);
    // Parses the file's text. Entries are taken in file order and numbered 0, 1, 2, ... (the opening rule
    // and the records go by that number; a stageId that disagrees is a problem). Fields that are missing, of
    // the wrong kind or outside their range take dungeon 0's built-in values (a missing name reads "던전
    // {n}"); monster names that `kinds` (default: the game's monster templates) do not know fall back to that
    // dungeon's own kinds. Every problem goes to `problems`, or to the log when that is null. Empty when the
    // text holds no usable dungeon.
    static std::vector<Mapset> FromJson(std::string_view json, std::vector<DataProblem>* problems = nullptr,
                                        const std::vector<MonsterDungeonDef>* kinds = nullptr);
    static constexpr const char* kFileName = "dungeons.json";
    // Tests and tools: replaces what Dungeons returns; an empty list goes back to the file.
    static void OverrideDungeons(std::vector<Mapset> dungeons);

private:
    mutable bool warnedMissing_ = false;
};
