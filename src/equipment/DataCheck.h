#pragma once
// Reading and checking the progress data's files (through Assets, under the data root): the catalogue
// (Equipment.json, Material.json) and the run items (RunItems.json). Every problem names the file and the
// entry, so a maintainer can go straight to the line. Every other data file is checked by its own reader;
// RunDataCheck (src/app/CheckData.h) asks them all, and the game must not start while any problem is left.

#include "equipment/DataManager.h"
#include "equipment/DataProblem.h"
#include "equipment/RunItemData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataCheck {
public:
    // Each Parse* reads one file's text and checks every row on its own (fields, types, ranges, duplicate
    // ids) and the file as a whole (the entries the game cannot do without). Rows with a problem are left
    // out of the result; every problem is appended to `problems`.
    static std::vector<EquipTemp> ParseEquipment(std::string_view text, std::vector<DataProblem>& problems);
    static std::vector<MaterTemp> ParseMaterial(std::string_view text, std::vector<DataProblem>& problems);
    static std::vector<RunItemRow> ParseRunItems(std::string_view text, std::vector<DataProblem>& problems);

    // The same, reading the file through Assets; a missing file is a problem.
    static std::vector<EquipTemp> ReadEquipment(std::vector<DataProblem>& problems);
    static std::vector<MaterTemp> ReadMaterial(std::vector<DataProblem>& problems);
    static std::vector<RunItemRow> ReadRunItems(std::vector<DataProblem>& problems);

    // Every built-in special skill of an equipment template must name a run item that exists.
    static void CheckSpecialSkills(const std::vector<EquipTemp>& equipment, const std::vector<RunItemRow>& runItems,
                                   std::vector<DataProblem>& problems);

    // Every ability rune of the list must have its effect in the game (`hasEffect`, asked by id); the run
    // keeps the effects, so the caller hands them in.
    static void CheckAbilityEffects(const std::vector<RunItemRow>& runItems, const std::function<bool(int)>& hasEffect,
                                    std::vector<DataProblem>& problems);

    // A data file's text through Assets, for a check; a file that is missing or not a regular file is a
    // problem ("(파일 전체)").
    static std::optional<std::string> ReadForCheck(const char* file, std::vector<DataProblem>& problems);
};

