#pragma once
// Reading and checking the game data files: Equipment.json, Material.json and RunItems.json (through
// Assets, under the data root). Every problem names the file and the entry, so a maintainer can go straight
// to the line. The game must not start while any problem is left: RunDataCheck prints the verdict and
// returns non-zero for the command line (`--check-data`) and for start-up.

#include "equipment/DataManager.h"
#include "runitems/RunItemData.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct DataProblem {
    std::string file;     // e.g. "Equipment.json"
    std::string entry;    // e.g. "items[12] (종류 2, id 5 \"강철 장검\")", or "(파일 전체)"
    std::string message;  // Korean, says what is wrong
    // "file, entry: message"
    std::string ToString() const;
};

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

// Checks all data files and prints one summary line per file (then one line per problem) and a verdict.
// Returns 0 when everything is good, 1 otherwise.
int RunDataCheck(std::ostream& out);
