/*
 * Gives the run its monster templates and copies or judges a dungeon's record. Lookups that find
 * nothing return a shared empty template instead of failing.
 */
#include "shell/Mapset.h"

#include "equipment/DataManager.h"
#include "equipment/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
// Static because the lookups return references that must outlive the call.
const Prefab& NoTemplate() {
    static const Prefab none;
    return none;
}
}  // namespace

void Mapset::CheckRightDungeon() {
    PlayerData& data = DataManager::playerData;
    // Rebuilds the statistics first, as maxAttackPower could otherwise be stale. With maxScore
    // 500, an attack power of 999 passes and 1000 does not.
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

// Field by field, so a new field must be added here to travel with the record.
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
    boss = ss.boss;
    look = ss.look;
}

void Mapset::SelectMapset() const {
    if (choose)
        choose(*this);
    else
        LogWarn("Mapset {}: chosen with no dungeon selector on the screen", stageId);
}

void Mapset::TTTTpset() const { LogDebug("Mapset stageId {}", stageId); }
