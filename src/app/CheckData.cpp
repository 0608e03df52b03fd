/*
 * Reads each data file of the game through the parser that owns its format and prints a report of
 * the problems found. Every file gets a FileReport holding its row count, problems and an optional
 * note, and the reports are printed in the order they were added. Some checks need two files:
 * equipment skills are held against the run items, and dungeons against the monster list. When the
 * file they lean on cannot be used, a note takes the place of a flood of follow-on problems.
 */
#include "app/CheckData.h"

#include "economy/GoogleAdsManager.h"
#include "economy/LobbyTuning.h"
#include "equipment/DataCheck.h"
#include "run/DungeonList.h"
#include "run/RunTuning.h"
#include "run/bosses/BossTuning.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/MonsterTemplates.h"
#include "run/monsters/ZoneTuning.h"
#include "run/runitems/RuneManager.h"
#include "run/runitems/skills/SkillTuning.h"
#include "shell/Mapset.h"
#include "sound/AudioController.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A data file's text for the check; a missing file is a problem of the file.
std::optional<std::string> ReadForCheck(const char* file, std::vector<DataProblem>& problems) {
    return DataCheck::ReadForCheck(file, problems);
}
}  // namespace

// Returns 0 when no file has a problem and 1 otherwise, fit for a process exit code. Notes are
// printed but do not count as problems.
int RunDataCheck(std::ostream& out) {
    struct FileReport {
        const char* file;
        const char* what;  // what the count counts, empty for a file of settings
        size_t rows = 0;
        std::vector<DataProblem> problems;
        std::string note;
    };
    std::vector<FileReport> files;
    // The returned reference lives only until the next call, because push_back may move the
    // reports. Finish with one report before adding another; the skill check further down
    // therefore goes through files[0], which requires the equipment file to stay the first one
    // added.
    const auto add = [&](const char* file, const char* what) -> FileReport& {
        files.push_back({file, what, 0, {}, {}});
        return files.back();
    };

    // The catalogue and the run items.
    FileReport& equip = add(DataManager::equipmentFile, "장비 템플릿");
    const auto equipment = DataCheck::ReadEquipment(equip.problems);
    equip.rows = equipment.size();
    FileReport& mat = add(DataManager::materialFile, "재료");
    mat.rows = DataCheck::ReadMaterial(mat.problems).size();
    FileReport& run = add(RunItemData::fileName, "런 아이템");
    const auto runItems = DataCheck::ReadRunItems(run.problems);
    run.rows = runItems.size();
    DataCheck::CheckAbilityEffects(runItems, &RuneManager::HasAbility, run.problems);
    // Without a readable run-item list every special skill would be reported; one problem there says it all.
    if (!runItems.empty())
        DataCheck::CheckSpecialSkills(equipment, runItems, files[0].problems);
    else
        files[0].note = std::string("(") + RunItemData::fileName + "을(를) 읽지 못해 장비의 특수 스킬은 검사하지 않았습니다)";

    // The monsters, and the dungeons that name them.
    {
        FileReport& r = add(MonsterTemplates::kFileName, "몬스터 종류");
        std::vector<MonsterDungeonDef> kinds;
        if (const auto text = ReadForCheck(r.file, r.problems)) kinds = MonsterTemplates::FromJson(*text, &r.problems);
        for (const auto& d : kinds) r.rows += d.monsters.size();
        // One problem anywhere in the monster file is enough to distrust its names, even if some
        // kinds were read.
        const bool kindsRead = !kinds.empty() && r.problems.empty();
        FileReport& dr = add(DungeonList::kFileName, "던전");
        if (const auto text = ReadForCheck(dr.file, dr.problems)) {
            // Problems are gathered apart first, so that those caused by the monster list can be
            // left out before they reach the report.
            std::vector<DataProblem> found;
            dr.rows = DungeonList::FromJson(*text, &found, &kinds).size();
            // A name problem is recognised by the monster file's name inside its message, so the
            // wording used by DungeonList matters here. Other dungeon problems are kept in any
            // case.
            for (auto& p : found) {
                // Names checked against a broken monster list would all be reported; its own problems say it.
                if (!kindsRead && !kinds.empty() && p.message.find(MonsterTemplates::kFileName) != std::string::npos) continue;
                dr.problems.push_back(std::move(p));
            }
        }
        if (!kindsRead)
            dr.note = std::string("(") + MonsterTemplates::kFileName + "에 문제가 있어 던전의 몬스터 이름은 검사하지 않았습니다)";
    }
    // The run's tuning, the spawner, the sound tables and the ad units.
    {
        FileReport& r = add("run.json", "");
        // The parsed values are dropped; for a file of settings only the collected problems
        // matter.
        if (const auto text = ReadForCheck(r.file, r.problems)) RunTuning::FromJson(*text, &r.problems);
    }
    {
        FileReport& r = add(AroundSpawner::kFileName, "");
        if (const auto text = ReadForCheck(r.file, r.problems)) AroundSpawner::ReadFirstTick(*text, &r.problems);
    }
    {
        FileReport& r = add(AudioController::kFileName, "소리");
        if (const auto text = ReadForCheck(r.file, r.problems)) {
            AudioController::Tables tables;
            AudioController::ParseTables(*text, tables, &r.problems);
            // The count is the sum over all tables: tables of 3 and 5 entries give 8.
            for (const auto& t : tables) r.rows += t.size();
        }
    }
    {
        FileReport& r = add(GoogleAdsManager::kFileName, "");
        if (const auto text = ReadForCheck(r.file, r.problems)) GoogleAdsManager::ParseUnitIds(*text, &r.problems);
    }
    // The lobby's values and the skill objects' values.
    {
        FileReport& r = add("lobby.json", "");
        if (const auto text = ReadForCheck(r.file, r.problems)) LobbyTuning::FromJson(*text, &r.problems);
    }
    {
        FileReport& r = add("skills.json", "");
        if (const auto text = ReadForCheck(r.file, r.problems)) SkillTuning::FromJson(*text, &r.problems);
    }
    // Enemy fire and the bosses, and the map's zones.
    {
        FileReport& r = add(BossTuning::kFileName, "");
        if (const auto text = ReadForCheck(r.file, r.problems)) BossTuning::FromJson(*text, &r.problems);
    }
    {
        FileReport& r = add(ZoneTuning::kFileName, "");
        if (const auto text = ReadForCheck(r.file, r.problems)) ZoneTuning::FromJson(*text, &r.problems);
    }

    int total = 0;
    for (const FileReport& f : files) {
        // An empty `what` leaves the count out. For 재료 with 12 rows the line reads "재료 12개, 이상
        // 없음", or with two problems "재료 12개 읽음, 문제 2건".
        const std::string count = *f.what ? std::string(f.what) + " " + std::to_string(f.rows) + "개" : std::string();
        if (f.problems.empty())
            out << f.file << ": " << (count.empty() ? "" : count + ", ") << "이상 없음\n";
        else
            out << f.file << ": " << (count.empty() ? "" : count + " 읽음, ") << "문제 " << f.problems.size() << "건\n";
        for (const auto& p : f.problems) out << "  - " << p.ToString() << "\n";
        if (!f.note.empty()) out << "  " << f.note << "\n";
        total += static_cast<int>(f.problems.size());
    }

    if (total == 0) {
        out << "데이터 검사 통과\n";
        return 0;
    }
    out << "데이터 검사 실패: 문제 " << total << "건. 이 데이터로는 게임을 시작할 수 없습니다.\n";
    return 1;
}
