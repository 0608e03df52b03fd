#include "shell/Mapset.h"

#include "equipment/PlayerData.h"
#include "monsters/MonsterTemplates.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shell/DungeonSelectManager.h"
#include "shell/RunSeams.h"

#include <nlohmann/json.hpp>

#include <optional>

using nlohmann::ordered_json;

namespace {
const Prefab& NoTemplate() {
    static const Prefab none;
    return none;
}
}  // namespace

void Mapset::CheckRightDungeon() {
    PlayerData& data = RunSeams::Data();
    data.GetAllStat();
    isRightDPS = 2 * maxScore > data.maxAttackPower;
}

const Prefab& Mapset::GetRandomMonster() const {
    if (monsters.empty()) return NoTemplate();
    return monsters[static_cast<size_t>(Random::Range(0, static_cast<int>(monsters.size())))];
}

const Prefab& Mapset::GetRandomMonster(int id) const {
    if (id < 0 || id >= static_cast<int>(monsters.size())) {
        if (warnedMissing_) return NoTemplate();
        warnedMissing_ = true;
        LogWarn("Mapset {}: no monster template {} (it has {})", stageId, id, monsters.size());
        return NoTemplate();
    }
    return monsters[static_cast<size_t>(id)];
}

void Mapset::CopyMapset(const Mapset& ss) {
    if (&ss == this) return;
    stageId = ss.stageId;
    minScore = ss.minScore;
    maxScore = ss.maxScore;
    minDam = ss.minDam;
    maxDam = ss.maxDam;
    maxMoney = ss.maxMoney;
    monsters = ss.monsters;
    background = ss.background;
    stageText = ss.stageText;
}

void Mapset::SelectMapset() const {
    if (DungeonSelectManager* select = DungeonSelectManager::instance.Get())
        select->ChangeDungeon(*this);
    else
        LogWarn("Mapset {}: chosen with no dungeon selector on the screen", stageId);
}

void Mapset::TTTTpset() const { LogDebug("Mapset stageId {}", stageId); }

// [SECTION] The dungeons of the game ------------------------------------------------------------------------

namespace {
constexpr const char* kFile = "dungeons.json";

std::optional<std::vector<Mapset>> g_override;

// Dungeon 0 as the game ships it: what a missing field or a missing file falls back to, so a damaged data
// file still leaves a run that can be played and won.
Mapset BuiltInFirstDungeon() {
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

// Every registered monster template, to look kinds up by their pool name ("Monster.<stage>.<kind>").
std::vector<Prefab> AllMonsterTemplates() {
    std::vector<Prefab> all;
    for (const auto& d : MonsterTemplates::Dungeons())
        for (Prefab& p : MonsterTemplates::MonstersOf(d.stageId)) all.push_back(std::move(p));
    return all;
}

const Prefab* FindByName(const std::vector<Prefab>& all, const std::string& name) {
    for (const Prefab& p : all)
        if (p.name == name) return &p;
    return nullptr;
}

template <class T>
bool ReadNumber(const ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->template get<T>();
    return true;
}

bool ReadText(const ordered_json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

Mapset ParseDungeon(const ordered_json& j, int index, const std::vector<Prefab>& known) {
    Mapset m = BuiltInFirstDungeon();
    m.stageId = index;
    int fileId = index;
    if (ReadNumber(j, "stageId", fileId) && fileId != index)
        LogWarn("{}: entry {} says stageId {}; dungeons are numbered in file order, so it is {}", kFile, index,
                fileId, index);
    std::vector<std::string> missing;
    const auto number = [&](const char* key, float& out) {
        if (!ReadNumber(j, key, out)) missing.emplace_back(key);
    };
    number("minScore", m.minScore);
    number("maxScore", m.maxScore);
    number("minDam", m.minDam);
    number("maxDam", m.maxDam);
    number("maxMoney", m.maxMoney);
    if (!ReadText(j, "stageText", m.stageText)) {
        m.stageText = "던전 " + std::to_string(index + 1);
        missing.emplace_back("stageText");
    }
    if (!ReadText(j, "background", m.background)) {
        m.background = "Images/Backgrounds/Floor_" + std::to_string(index % 5);
        missing.emplace_back("background");
    }
    if (!ReadText(j, "image", m.images)) missing.emplace_back("image");
    if (!missing.empty()) {
        std::string list;
        for (const auto& k : missing) list += (list.empty() ? "" : ", ") + k;
        LogWarn("{}: dungeon {} lacks {}; the first dungeon's values stand in", kFile, index, list);
    }

    // The monsters: by pool name when given, else the dungeon's own five kinds.
    std::vector<Prefab> own = MonsterTemplates::MonstersOf(index);
    auto it = j.find("monsters");
    if (it != j.end() && it->is_array()) {
        for (size_t k = 0; k < it->size(); ++k) {
            const ordered_json& name = (*it)[k];
            const Prefab* found = name.is_string() ? FindByName(known, name.get<std::string>()) : nullptr;
            if (found) {
                m.monsters.push_back(*found);
            } else {
                LogWarn("{}: dungeon {} names an unknown monster {}; its own kind {} stands in", kFile, index,
                        name.dump(), k);
                if (k < own.size()) m.monsters.push_back(own[k]);
            }
        }
    }
    if (m.monsters.size() < static_cast<size_t>(MonsterTemplates::kKindsPerDungeon)) {
        if (it != j.end()) LogWarn("{}: dungeon {} lists fewer than five monsters; its own kinds fill in", kFile, index);
        for (size_t k = m.monsters.size(); k < own.size(); ++k) m.monsters.push_back(own[k]);
    }
    return m;
}
}  // namespace

std::vector<Mapset> Mapset::FromJson(std::string_view json) {
    std::vector<Mapset> out;
    const ordered_json doc = ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError("{}: not a JSON object", kFile);
        return out;
    }
    auto list = doc.find("dungeons");
    if (list == doc.end() || !list->is_array()) {
        LogError("{}: no \"dungeons\" array", kFile);
        return out;
    }
    const std::vector<Prefab> known = AllMonsterTemplates();
    for (const ordered_json& entry : *list) {
        if (!entry.is_object()) {
            // Numbering goes by position, so a bad entry cannot simply be skipped: the dungeons after it
            // would change numbers and so records. Stop at the first one.
            LogError("{}: entry {} is not an object; the dungeons from it on are left out", kFile, out.size());
            break;
        }
        out.push_back(ParseDungeon(entry, static_cast<int>(out.size()), known));
    }
    return out;
}

const std::vector<Mapset>& Mapset::Dungeons() {
    if (g_override) return *g_override;
    static const std::vector<Mapset> loaded = [] {
        std::vector<Mapset> list;
        if (auto text = Assets::ReadText(kFile))
            list = FromJson(*text);
        else
            LogError("{}: missing", kFile);
        if (list.empty()) {
            LogError("{}: no dungeons could be read; the first dungeon stands alone", kFile);
            Mapset first = BuiltInFirstDungeon();
            first.monsters = MonsterTemplates::MonstersOf(0);
            list.push_back(std::move(first));
        }
        return list;
    }();
    return loaded;
}

const Mapset& Mapset::Dungeon(int stageId) {
    const auto& all = Dungeons();
    if (stageId >= 0 && stageId < static_cast<int>(all.size())) return all[static_cast<size_t>(stageId)];
    LogWarn("{}: no dungeon {}; the first one stands in", kFile, stageId);
    return all.front();
}

void Mapset::OverrideDungeons(std::vector<Mapset> dungeons) {
    if (dungeons.empty())
        g_override.reset();
    else
        g_override = std::move(dungeons);
}
