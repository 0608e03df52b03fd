#include "shell/Mapset.h"

#include "equipment/PlayerData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shell/RunSeams.h"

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
    stageId = ss.stageId;
    minScore = ss.minScore;
    maxScore = ss.maxScore;
    minDam = ss.minDam;
    maxDam = ss.maxDam;
    maxMoney = ss.maxMoney;
    monsters = ss.monsters;
    stageText = ss.stageText;
}
