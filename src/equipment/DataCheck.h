#pragma once
// Reading and checking the game data files (through Assets, under the data root): the catalogue
// (Equipment.json, Material.json), the run items (RunItems.json), and through their own readers the monsters,
// the dungeons and the monster kinds they name, the run's tuning, the spawner, the sound tables, the ad
// units, the lobby's values and the skill objects' values. Every problem names the file and the entry, so a maintainer can go straight
// to the line. The game must not start while any problem is left: RunDataCheck prints the verdict and
// returns non-zero for the command line (`--check-data`) and for start-up.

#include "equipment/DataManager.h"
#include "equipment/DataProblem.h"
#include "equipment/RunItemData.h"

#include <iosfwd>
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
};

// Checks every data file the game reads and prints one summary line per file (then one line per problem)
// and a verdict.
// Returns 0 when everything is good, 1 otherwise.
int RunDataCheck(std::ostream& out);
