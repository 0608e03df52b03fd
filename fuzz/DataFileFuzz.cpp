// One data file's reader on any text: the reader the game and --check-data use. Nothing may crash, and
// every value it takes must be inside the range it checks. Built once for each file; ARROWSTORM_DATA_FILE
// names the file (the target's name says which).

#include "FuzzTarget.h"

#include "economy/GoogleAdsManager.h"
#include "equipment/DataCheck.h"
#include "run/DungeonList.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/MonsterTemplates.h"
#include "run/runitems/skills/SkillTuning.h"
#include "sound/AudioController.h"
#include "economy/LobbyTuning.h"
#include "shell/Mapset.h"
#include "run/RunTuning.h"

#include <string>
#include <string_view>
#include <vector>

namespace {
// Five dungeons of five default kinds, for the dungeon file's monster names.
const std::vector<MonsterDungeonDef>& Kinds() {
    // Built on the first call and kept until the program ends, so every input shares one table and
    // the returned reference stays valid.
    static const std::vector<MonsterDungeonDef> kinds = [] {
        std::vector<MonsterDungeonDef> out(5);
        for (int d = 0; d < 5; ++d) {
            out[d].stageId = d;
            out[d].monsters.resize(MonsterTemplates::kKindsPerDungeon);
        }
        return out;
    }();
    return kinds;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view points into the fuzzer's buffer and has no terminating zero, so a reader must stop
    // at its size. Readers that want a std::string get a copy further down.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<DataProblem> problems;
    // Fixed when the target is built, so one binary takes the same branch for every input. The
    // name has to match a branch exactly, or no reader runs and problems stays empty.
    const std::string file = ARROWSTORM_DATA_FILE;
    if (file == "Equipment.json") {
        for (const auto& t : DataCheck::ParseEquipment(text, problems)) {
            FuzzCheck(t.armorType >= 0 && t.armorType <= 4, "equipment kind in range");
            FuzzCheck(t.itemRank >= 0 && t.itemRank <= 4, "equipment tier in range");
        }
    } else if (file == "Material.json") {
        // Materials go one rank higher than equipment: rank 5 passes here, while an equipment rank
        // of 5 aborts above.
        for (const auto& t : DataCheck::ParseMaterial(text, problems))
            FuzzCheck(t.itemRank >= 0 && t.itemRank <= 5 && t.id >= 0, "material rank and id in range");
    } else if (file == "RunItems.json") {
        for (const auto& t : DataCheck::ParseRunItems(text, problems))
            FuzzCheck(t.itemRank >= 0 && t.itemRank <= 3, "run item rank in range");
    } else if (file == "monsters.json") {
        for (const auto& d : MonsterTemplates::FromJson(text, &problems)) {
            FuzzCheck(d.monsters.size() >= static_cast<size_t>(MonsterTemplates::kKindsPerDungeon), "five kinds");
            // A NaN aborts here too, since NaN > 0 is false.
            for (const auto& k : d.monsters) FuzzCheck(k.size > 0 && k.radius > 0 && k.mass > 0, "a body of some size");
        }
    } else if (file == "dungeons.json") {
        for (const auto& m : DungeonList::FromJson(text, &problems, &Kinds())) {
            FuzzCheck(m.maxMoney >= 0 && m.maxMoney <= 1e8f, "gold scale in range");
            // Equal bounds pass: minScore 5 with maxScore 5 is accepted, with maxScore 4 it
            // aborts, and so does a minScore of 0.
            FuzzCheck(m.maxScore >= m.minScore && m.minScore > 0, "strength rises");
            FuzzCheck(m.monsters.size() >= 5, "five monster kinds");
        }
    } else if (file == "run.json") {
        const RunTuning t = RunTuning::FromJson(std::string(text), &problems);
        FuzzCheck(t.levelUpTime > 0 && t.arrowRadius > 0 && t.arrowPrewarm >= 0, "run values in range");
    } else if (file == "spawner.json") {
        FuzzCheck(AroundSpawner::ReadFirstTick(text, &problems) > 0.03f, "spawn interval above its floor");
    } else if (file == "audio.json") {
        // No range is asserted for audio or ads: these two branches look for crashes and for the
        // problem records tested at the end.
        AudioController::Tables tables;
        AudioController::ParseTables(text, tables, &problems);
    } else if (file == "ads.json") {
        GoogleAdsManager::ParseUnitIds(text, &problems);
    } else if (file == "lobby.json") {
        const LobbyTuning t = LobbyTuning::FromJson(std::string(text), &problems);
        FuzzCheck(t.ticketMax >= 1 && t.ticketRechargeSeconds >= 1, "ticket values in range");
    } else if (file == "skills.json") {
        const SkillTuning t = SkillTuning::FromJson(std::string(text), &problems);
        FuzzCheck(t.flameParts >= 1 && t.blackhole.area.hit_Count >= 1, "counts of at least 1");
    }
    // Reached after every branch, also when the reader took nothing, so a refusal without a file
    // or a message is a finding like a value out of range.
    for (const auto& p : problems) FuzzCheck(!p.file.empty() && !p.message.empty(), "a problem names its file");
    return 0;
}
