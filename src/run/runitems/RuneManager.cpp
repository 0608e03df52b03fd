#include "run/runitems/RuneManager.h"

#include "equipment/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "run/player/PlayerController.h"
#include "equipment/Item.h"
#include "run/RunSeams.h"

namespace {
// The character's in-run statistics, or null when no character is on the screen (tests, tools): the
// counts still change, the effects have nothing to act on.
PlayerStatus* Status() {
    PlayerController* p = PlayerController::instance.Get();
    return p ? &p->playerStatus : nullptr;
}

// The persistent record: the "base" of the defence and health runes is the value the run started from,
// not the in-run one that runes keep raising.
const PlayerData& Base() { return RunSeams::Data(); }

void RedrawHealth() {
    if (PlayerController* p = PlayerController::instance.Get()) p->UpdateHealthBar();
}

int CountOf(const std::map<int, int>& counts, int id) {
    const auto it = counts.find(id);
    return it != counts.end() ? it->second : 0;
}
}  // namespace


// [SECTION] Stat runes ---------------------------------------------------------------------------------------

void RuneManager::GetStatRune(int id) {
    ++runes[id];
    ApplyStatGain(id);
}

void RuneManager::RemoveStatRune(int id, int num) {
    if (auto it = runes.find(id); it != runes.end()) {
        it->second -= num;
    } else {
        LogDebug("에러");
    }
    // Applied even when the count was missing: the caller has already taken the copies off the strip, and
    // the status follows what the strip shows.
    for (int i = 0; i < num; ++i) ApplyStatRemoval(id);
}

void RuneManager::GetStatRuneRandom() { GetStatRune(Random::Range(0, statRuneCount)); }

void RuneManager::ApplyStatGain(int id) {
    switch (id) {
        case 0: AddStatAttack(); break;
        case 1: AddStatDefense(); break;
        case 2: AddStatHealth(); break;
        case 3: AddStatSkillPower(); break;
        case 4: AddStatSkillCool(); break;
        case 5: AddStatIgnoreDefense(); break;
        case 6: AddStatEvasion(); break;
        case 7: AddStatMoveSpeed(); break;
        case 8: AddStatCritical(); break;
        case 9: AddStatCriDamage(); break;
        case 10: AddStatAttackSpeed(); break;
        case 11: AddStatAbsorb(); break;
        default: break;  // counted, no effect
    }
}

void RuneManager::ApplyStatRemoval(int id) {
    switch (id) {
        case 0: RemoveStatAttack(); break;
        case 1: RemoveStatDefense(); break;
        case 2: RemoveStatHealth(); break;
        case 3: RemoveStatSkillPower(); break;
        case 4: RemoveStatSkillCool(); break;
        case 5: RemoveStatIgnoreDefense(); break;
        case 6: RemoveStatEvasion(); break;
        case 7: RemoveStatMoveSpeed(); break;
        case 8: RemoveStatCritical(); break;
        case 9: RemoveStatCriDamage(); break;
        case 10: RemoveStatAttackSpeed(); break;
        case 11: RemoveStatAbsorb(); break;
        default: break;
    }
}

void RuneManager::AddStatAttack() {
    if (PlayerStatus* s = Status()) s->damagePer += 0.15f;
}
void RuneManager::RemoveStatAttack() {
    if (PlayerStatus* s = Status()) s->damagePer -= 0.15f;
}

// The raw record value is ten times the in-run scale, so one rune adds 1.5 times the starting defence.
void RuneManager::AddStatDefense() {
    if (PlayerStatus* s = Status()) s->defend += 0.15f * Base().defend;
}
void RuneManager::RemoveStatDefense() {
    if (PlayerStatus* s = Status()) s->defend -= 0.15f * Base().defend;
}

void RuneManager::AddStatHealth() {
    PlayerStatus* s = Status();
    if (!s) return;
    s->AddHealth(0.1f * Base().health);
    RedrawHealth();
}
void RuneManager::RemoveStatHealth() {
    PlayerStatus* s = Status();
    if (!s) return;
    s->RemoveHealth(0.1f * Base().health);
    RedrawHealth();
}

void RuneManager::AddStatSkillPower() {
    if (PlayerStatus* s = Status()) s->skillDamage += 0.15f;
}
void RuneManager::RemoveStatSkillPower() {
    if (PlayerStatus* s = Status()) s->skillDamage -= 0.15f;
}

// 1.111 is a hair short of 1 / 0.9: a copy gained and given up again leaves the multiplier at 0.9999 of
// where it was. That is the rule; do not "correct" one side alone.
void RuneManager::AddStatSkillCool() {
    if (PlayerStatus* s = Status()) s->skillcool *= 0.9f;
}
void RuneManager::RemoveStatSkillCool() {
    if (PlayerStatus* s = Status()) s->skillcool *= 1.111f;
}

void RuneManager::AddStatIgnoreDefense() {
    if (PlayerStatus* s = Status()) s->ignoreDefend += 0.07f;
}
void RuneManager::RemoveStatIgnoreDefense() {
    if (PlayerStatus* s = Status()) s->ignoreDefend -= 0.07f;
}

void RuneManager::AddStatEvasion() {
    if (PlayerStatus* s = Status()) s->evasion += 0.05f;
}
void RuneManager::RemoveStatEvasion() {
    if (PlayerStatus* s = Status()) s->evasion -= 0.05f;
}

void RuneManager::AddStatMoveSpeed() {
    if (PlayerStatus* s = Status()) s->moveSpeed += 0.07f;
}
void RuneManager::RemoveStatMoveSpeed() {
    if (PlayerStatus* s = Status()) s->moveSpeed -= 0.07f;
}

void RuneManager::AddStatCritical() {
    if (PlayerStatus* s = Status()) s->critical += 0.08f;
}
void RuneManager::RemoveStatCritical() {
    if (PlayerStatus* s = Status()) s->critical -= 0.08f;
}

void RuneManager::AddStatCriDamage() {
    if (PlayerStatus* s = Status()) s->criDamage += 0.15f;
}
void RuneManager::RemoveStatCriDamage() {
    if (PlayerStatus* s = Status()) s->criDamage -= 0.15f;
}

void RuneManager::AddStatAttackSpeed() {
    if (PlayerStatus* s = Status()) s->attackSpeed += 0.15f;
}
void RuneManager::RemoveStatAttackSpeed() {
    if (PlayerStatus* s = Status()) s->attackSpeed -= 0.15f;
}

void RuneManager::AddStatAbsorb() {
    if (PlayerStatus* s = Status()) s->absorb += 0.05f;
}
void RuneManager::RemoveStatAbsorb() {
    if (PlayerStatus* s = Status()) s->absorb -= 0.05f;
}

// [SECTION] Queries ------------------------------------------------------------------------------------------

int RuneManager::IsHaveStatus(int id) const { return CountOf(runes, id); }

int RuneManager::IsHaveAbility(int id) const { return CountOf(ablityRunes, id); }

int RuneManager::IsHaveItemNum(const Item& item) const {
    return item.isStatus ? IsHaveStatus(item.id) : IsHaveAbility(item.id);
}
