#pragma once
// The dungeons of the game (data/dungeons.json), each a Mapset record with the monster kinds that live in it.
// The file names its monsters by the monsters' own templates (MonsterTemplates), so its reader sits on the
// run's floor, beside them, while the record stays in the shell, where the game controller keeps the chosen
// one. Main thread only.

#include "shell/Mapset.h"

#include <string>
#include <string_view>
#include <vector>

struct DataProblem;
struct MonsterDungeonDef;

class DungeonList {
public:
    // Read once; later calls return the same list, ordered by stageId 0, 1, 2, ... A missing or broken file
    // is logged once and answered with a single playable dungeon 0, so the lobby always has a choice.
    static const std::vector<Mapset>& Dungeons();
    // The dungeon `stageId`, or dungeon 0 for an unknown id (logged).
    static const Mapset& Dungeon(int stageId);
    // Parses the file's text. Entries are taken in file order and numbered 0, 1, 2, ... (the opening rule
    // and the records go by that number; a stageId that disagrees is a problem). Fields that are missing, of
    // the wrong kind or outside their range take dungeon 0's built-in values (a missing name reads "던전
    // {n}"); so does a "boss" that bosses.json has not (the demon) and a "look" whose pictures the game does
    // not draw (look 0). Monster names that `kinds` (default: the game's monster templates) do not know fall
    // back to that dungeon's own kinds. Every problem goes to `problems`, or to the log when that is null.
    // Empty when the text holds no usable dungeon.
    static std::vector<Mapset> FromJson(std::string_view json, std::vector<DataProblem>* problems = nullptr,
                                        const std::vector<MonsterDungeonDef>* kinds = nullptr);
    static constexpr const char* kFileName = "dungeons.json";
    // The pictures a dungeon's "look" must have: the arena wall, the bosses' shots, the spitter, the healer
    // and the spawn boss, each numbered `look`.
    static std::vector<std::string> LookPictures(int look);
    // Tests and tools: replaces what Dungeons returns; an empty list goes back to the file.
    static void OverrideDungeons(std::vector<Mapset> dungeons);
};
