/*
 * Builds the list of dungeons from JSON text and hands it out. Dungeons reads the file on first
 * need and passes it to FromJson, which makes one set of monster templates and has ParseDungeon
 * turn each entry into a Mapset, starting from built-in values and replacing those the data gives
 * properly. An override, while set, takes the place of the loaded list. Neither source can be
 * empty, and Dungeon relies on that.
 */
#include "run/DungeonList.h"

#include "equipment/DataFields.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteFactory.h"
#include "run/bosses/BossTemplates.h"
#include "run/bosses/BossTuning.h"
#include "run/monsters/MonsterTemplates.h"

#include <nlohmann/json.hpp>

#include <optional>

using nlohmann::ordered_json;

// [SECTION] The dungeons of the game ------------------------------------------------------------------------

namespace {
constexpr const char* kFile = DungeonList::kFileName;

// References obtained from Dungeons while this is set do not outlive the next OverrideDungeons
// call.
std::optional<std::vector<Mapset>> g_override;

// Dungeon 0 as the game ships it: what a missing field or a missing file falls back to, so a damaged data
// file still leaves a run that can be played and won.
Mapset BuiltInFirstDungeon() {
    // The monsters are left empty here; each caller has to fill them.
    Mapset m;
    m.stageId = 0;
    m.minScore = 30;
    m.maxScore = 600;
    m.minDam = 2;
    m.maxDam = 16;
    m.maxMoney = 3000;
    m.stageText = "초록 숲";
    m.background = "Images/Backgrounds/Floor_0";
    m.images = "Images/Monsters/Monster_0_3";
    return m;
}

// Every monster template of `kinds`, to look kinds up by their pool name ("Monster.<stage>.<kind>").
std::vector<Prefab> AllMonsterTemplates(const std::vector<MonsterDungeonDef>& kinds) {
    std::vector<Prefab> all;
    // The tag holds the kind's position, so reordering a dungeon's monsters changes which kind a
    // name in the data file means.
    for (const auto& d : kinds)
        for (size_t k = 0; k < d.monsters.size(); ++k)
            all.push_back(MonsterTemplates::MakeTemplate(d.monsters[k], MonsterTemplates::PoolTag(d.stageId, static_cast<int>(k))));
    return all;
}

// Returns a pointer into `all`, valid only while that vector lives unchanged. The first match
// wins.
const Prefab* FindByName(const std::vector<Prefab>& all, const std::string& name) {
    for (const Prefab& p : all)
        if (p.name == name) return &p;
    return nullptr;
}

// The kinds `stageId` has in `kinds` (the first dungeon's when it has none there).
std::vector<Prefab> OwnKinds(const std::vector<MonsterDungeonDef>& kinds, int stageId) {
    const MonsterDungeonDef* d = nullptr;
    for (const auto& e : kinds)
        if (e.stageId == stageId) d = &e;
    if (!d && !kinds.empty()) d = &kinds.front();
    std::vector<Prefab> out;
    if (!d) return out;
    for (size_t k = 0; k < d->monsters.size(); ++k)
        out.push_back(MonsterTemplates::MakeTemplate(d->monsters[k], MonsterTemplates::PoolTag(d->stageId, static_cast<int>(k))));
    return out;
}

// A picture the lobby or the run shows; an unknown one is a problem of the data.
void Picture(DataFields& r, const char* key, std::string& out) {
    // Read into a local first, so `out` keeps its default when the picture is refused. Without a
    // resolver nothing can be checked and the path is taken as it is.
    std::string path;
    if (!r.Text(key, path, true)) return;
    if (SpriteFactory::HasResolver() && !SpriteFactory::Knows(path)) {
        r.Problem(std::string("\"") + key + "\"의 그림 \"" + path + "\"은(는) 게임에 없는 그림입니다");
        return;
    }
    out = path;
}

// Makes one record from entry `index`. Faulty fields are reported and replaced one by one, so the
// entry still yields a dungeon and the numbering of later ones holds.
Mapset ParseDungeon(const ordered_json& j, int index, const std::vector<Prefab>& known,
                    const std::vector<MonsterDungeonDef>& kinds, std::vector<DataProblem>* problems) {
    Mapset m = BuiltInFirstDungeon();
    m.stageId = index;
    std::string shown;
    // The name is added to the label of every problem message, to help find the entry in the file.
    if (j.contains("stageText") && j["stageText"].is_string()) shown = " \"" + j["stageText"].get<std::string>() + "\"";
    DataFields r(j, kFile, "dungeons[" + std::to_string(index) + "]" + shown, problems);
    // The number in the file is only compared: an entry at position 2 that says 5 is reported and
    // stays dungeon 2.
    int fileId = index;
    if (r.Int("stageId", fileId, DataRange::Between(0, 999)) && fileId != index)
        r.Problem("stageId " + std::to_string(fileId) + "이(가) 순서 " + std::to_string(index) +
                  "와(과) 다릅니다 (던전 번호는 파일의 순서입니다)");
    // Strength and damage scale the monsters' health and hits; gold is paid in whole coins, so its scale
    // keeps every payout well inside the integer range.
    r.Float("minScore", m.minScore, DataRange::Positive(1e6), true);
    r.Float("maxScore", m.maxScore, DataRange::Positive(1e6), true);
    // Checked after both reads because one side may be a default: minScore 700 without a maxScore
    // meets the built-in 600, is reported, and raises maxScore to 700.
    if (m.maxScore < m.minScore) {
        r.Problem("\"maxScore\"(" + DataFields::Number(m.maxScore) + ")이(가) \"minScore\"(" + DataFields::Number(m.minScore) +
                  ")보다 작습니다");
        m.maxScore = m.minScore;
    }
    r.Float("minDam", m.minDam, DataRange::Between(0, 1e6), true);
    r.Float("maxDam", m.maxDam, DataRange::Between(0, 1e6), true);
    r.Float("maxMoney", m.maxMoney, DataRange::Between(0, 1e8), true);
    if (!r.Text("stageText", m.stageText, true)) m.stageText = "던전 " + std::to_string(index + 1);
    // The default floor repeats every five dungeons, so index 7 gets Floor_2. It is set before
    // Picture, which leaves it alone if the entry's own picture is refused.
    m.background = "Images/Backgrounds/Floor_" + std::to_string(index % 5);
    Picture(r, "background", m.background);
    Picture(r, "image", m.images);
    // The boss and the look: a dungeon's fight is its data's, whatever its number.
    std::string boss;
    if (r.Text("boss", boss, true)) {
        if (BossTemplates::Knows(boss)) {
            m.boss = boss;
        } else {
            // The message lists the known names, so the data can be corrected from it alone.
            std::string names;
            for (const std::string& n : BossTemplates::Names()) names += (names.empty() ? "" : ", ") + n;
            r.Problem("\"boss\"의 \"" + boss + "\"은(는) " + BossTuning::kFileName + "에 없는 보스입니다 (" + names + ")");
        }
    }
    // Read into a local so that m.look changes only when every picture of the new look is known;
    // one missing picture refuses the whole look.
    int look = m.look;
    if (r.Int("look", look, DataRange::Between(0, 999), true)) {
        std::string missing;
        if (SpriteFactory::HasResolver())
            for (const std::string& path : DungeonList::LookPictures(look))
                if (!SpriteFactory::Knows(path)) missing += (missing.empty() ? "" : ", ") + path;
        if (missing.empty())
            m.look = look;
        else
            r.Problem("\"look\" " + std::to_string(look) + "의 그림이 게임에 없습니다 (" + missing + ")");
    }

    // The monsters: by pool name when given, else the dungeon's own five kinds.
    std::vector<Prefab> own = OwnKinds(kinds, index);
    const ordered_json* list = r.Find("monsters");
    if (list && list->is_array()) {
        for (size_t k = 0; k < list->size(); ++k) {
            const ordered_json& name = (*list)[k];
            const Prefab* found = name.is_string() ? FindByName(known, name.get<std::string>()) : nullptr;
            if (found) {
                m.monsters.push_back(*found);
            } else {
                r.Problem("monsters[" + std::to_string(k) + "]의 " + name.dump() + "은(는) " +
                          MonsterTemplates::kFileName + "에 없는 몬스터입니다");
                // An unknown name is replaced by the own kind at the same position. Where there is
                // none the slot is dropped, and later monsters move up.
                if (k < own.size()) m.monsters.push_back(own[k]);
            }
        }
    } else if (list) {
        r.Problem("\"monsters\"은(는) 몬스터 이름의 배열이어야 합니다");
    }
    // Fills up from the position reached: three listed monsters and five own kinds add own[3] and
    // own[4]. An absent list takes all own kinds without a report, and a list longer than needed
    // is kept whole.
    if (m.monsters.size() < static_cast<size_t>(MonsterTemplates::kKindsPerDungeon)) {
        if (list) r.Problem("몬스터가 " + std::to_string(m.monsters.size()) + "종류뿐입니다 (5종류가 필요합니다)");
        for (size_t k = m.monsters.size(); k < own.size(); ++k) m.monsters.push_back(own[k]);
    }
    return m;
}
}  // namespace

std::vector<Mapset> DungeonList::FromJson(std::string_view json, std::vector<DataProblem>* problems,
                                     const std::vector<MonsterDungeonDef>* kinds) {
    std::vector<Mapset> out;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    const ordered_json doc = ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        DataFields::Report(problems, kFile, "(파일 전체)", "JSON 객체가 아닙니다");
        return out;
    }
    auto list = doc.find("dungeons");
    if (list == doc.end() || !list->is_array()) {
        DataFields::Report(problems, kFile, "(파일 전체)", "\"dungeons\" 배열이 없습니다");
        return out;
    }
    const std::vector<MonsterDungeonDef>& monsterKinds = kinds ? *kinds : MonsterTemplates::Dungeons();
    // Built once for all entries; ParseDungeon copies the templates it picks, so the records do
    // not depend on this vector.
    const std::vector<Prefab> known = AllMonsterTemplates(monsterKinds);
    for (const ordered_json& entry : *list) {
        if (!entry.is_object()) {
            // Numbering goes by position, so a bad entry cannot simply be skipped: the dungeons after it
            // would change numbers and so records. Stop at the first one.
            DataFields::Report(problems, kFile, "dungeons[" + std::to_string(out.size()) + "]",
                               "객체가 아닙니다; 이 던전부터 뒤의 던전은 쓰지 않습니다");
            break;
        }
        // The size before the push is the entry's position, as the loop stops at a bad entry
        // instead of passing over it.
        out.push_back(ParseDungeon(entry, static_cast<int>(out.size()), known, monsterKinds, problems));
    }
    if (out.empty()) DataFields::Report(problems, kFile, "(파일 전체)", "던전이 하나도 없습니다");
    return out;
}

const std::vector<Mapset>& DungeonList::Dungeons() {
    // Tested on every call and ahead of the static, so an override also works after the file has
    // been loaded, and the file is not read while one is set.
    if (g_override) return *g_override;
    static const std::vector<Mapset> loaded = [] {
        std::vector<Mapset> list;
        // No problem list is passed, so problems in the data go to the log.
        if (auto text = Assets::ReadText(kFile))
            list = FromJson(*text);
        else
            LogError("{}: missing", kFile);
        if (list.empty()) {
            LogError("{}: no dungeons could be read; the first dungeon stands alone", kFile);
            Mapset first = BuiltInFirstDungeon();
            // The built-in record has no monsters of its own, so the first dungeon's are added to
            // make it playable.
            first.monsters = MonsterTemplates::MonstersOf(0);
            list.push_back(std::move(first));
        }
        return list;
    }();
    return loaded;
}

std::vector<std::string> DungeonList::LookPictures(int look) {
    const std::string n = std::to_string(look);
    return {"Images/Arena/Wall_" + n, "Images/Projectiles/BossShot_" + n, "Images/Monsters/Spitter_" + n,
            "Images/Monsters/Healer_" + n, "Images/Bosses/Brood_" + n};
}

const Mapset& DungeonList::Dungeon(int stageId) {
    const auto& all = Dungeons();
    // Negative ids are ruled out before the cast to size_t, which would turn them into huge
    // indexes.
    if (stageId >= 0 && stageId < static_cast<int>(all.size())) return all[static_cast<size_t>(stageId)];
    LogWarn("{}: no dungeon {}; the first one stands in", kFile, stageId);
    return all.front();
}

void DungeonList::OverrideDungeons(std::vector<Mapset> dungeons) {
    // An empty list clears the override instead of being stored, which keeps front() in Dungeon
    // valid. The list loaded from the file is kept, not read again.
    if (dungeons.empty())
        g_override.reset();
    else
        g_override = std::move(dungeons);
}
