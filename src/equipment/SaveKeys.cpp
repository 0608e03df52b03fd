/*
 * Reads and writes the single values of the default save file. The typed loads go through Loaded,
 * which gives the default for an absent key and also for an unreadable value, after moving that
 * value aside. Saves go straight to the store and return its result. The ticket count and the
 * recharge start time add checks of their own, since one may not be negative and the other is kept
 * as text.
 */
#include "equipment/SaveKeys.h"

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

#include <charconv>

namespace {
SaveStore& Store() { return SaveStore::Get(); }

// A key whose stored value cannot be read as its kind (text in an int key, a damaged value) is moved aside
// the first time, as a damaged record is: it then reads as absent, with its default, instead of failing
// every load. `load` is the store's load without a default (it logs why it failed).
void MoveAsideBad(std::string_view key) {
    LogError("저장 데이터 손상: (기본 파일) 의 \"{}\" (값을 읽을 수 없습니다). 기본값으로 시작하고 원래 값은 따로 "
             "보관했습니다.",
             std::string(key));
    Store().MoveAside(key, {}, "the stored value cannot be read as the key's kind");
}

// The caller names T, and the type of `load` is deduced. Text stored under an int key with default
// 0 gives 0 and is logged once; the next load finds no key and returns 0 quietly.
template <class T, class Load>
T Loaded(std::string_view key, T def, Load load) {
    // Tested first so that a missing key, which is normal in a new save, is not logged and moved
    // aside as damage.
    if (!Store().KeyExists(key)) return def;
    // The test asks whether a value was read, not what it is: a stored false is returned as false
    // even where the default is true.
    if (const auto v = load(key)) return *v;
    MoveAsideBad(key);
    return def;
}

int LoadInt(std::string_view key, int def) {
    return Loaded<int>(key, def, [](std::string_view k) { return Store().LoadInt(k); });
}
bool LoadBool(std::string_view key, bool def) {
    return Loaded<bool>(key, def, [](std::string_view k) { return Store().LoadBool(k); });
}
float LoadFloat(std::string_view key, float def) {
    return Loaded<float>(key, def, [](std::string_view k) { return Store().LoadFloat(k); });
}
uint64_t LoadUInt64(std::string_view key, uint64_t def) {
    return Loaded<uint64_t>(key, def, [](std::string_view k) { return Store().LoadUInt64(k); });
}
}  // namespace

// The two key families cannot meet: after "DungeonRecord" this one goes on with the number, the
// other with "Reward".
std::string SaveKeys::DungeonRecord(int stageId) { return "DungeonRecord" + std::to_string(stageId); }
std::string SaveKeys::DungeonRecordReward(int stageId) { return "DungeonRecordReward" + std::to_string(stageId); }

bool SaveKeys::LoadSimplePlay() { return LoadBool(simplePlay, false); }
bool SaveKeys::SaveSimplePlay(bool on) { return Store().Save(simplePlay, on); }
int SaveKeys::LoadDiaUsedCount() { return LoadInt(DiaUsedCount, 0); }
// The cast fixes the stored width at 32 bits, here and for the other counters; the ad times are
// 64-bit values with a load of their own.
bool SaveKeys::SaveDiaUsedCount(int total) { return Store().Save(DiaUsedCount, static_cast<int32_t>(total)); }
int SaveKeys::LoadDungeonRecord(int stageId) { return LoadInt(DungeonRecord(stageId), 0); }
bool SaveKeys::SaveDungeonRecord(int stageId, int seconds) {
    return Store().Save(DungeonRecord(stageId), static_cast<int32_t>(seconds));
}
// The default is 60 and not 0, so a stage with nothing stored starts at the milestone of one
// minute.
int SaveKeys::LoadDungeonRecordReward(int stageId) { return LoadInt(DungeonRecordReward(stageId), 60); }
bool SaveKeys::SaveDungeonRecordReward(int stageId, int seconds) {
    return Store().Save(DungeonRecordReward(stageId), static_cast<int32_t>(seconds));
}
int SaveKeys::LoadMonsterKillCount() { return LoadInt(MonsterKillCount, 0); }
bool SaveKeys::SaveMonsterKillCount(int count) { return Store().Save(MonsterKillCount, static_cast<int32_t>(count)); }
bool SaveKeys::LoadIsBattleSlide() { return LoadBool(isBattleSlide, true); }
bool SaveKeys::SaveIsBattleSlide(bool on) { return Store().Save(isBattleSlide, on); }
bool SaveKeys::LoadNoAds() { return LoadBool(NoAds, false); }
bool SaveKeys::SaveNoAds(bool on) { return Store().Save(NoAds, on); }
int SaveKeys::LoadFreeRevive() { return LoadInt(FreeRevive, 0); }
bool SaveKeys::SaveFreeRevive(int count) { return Store().Save(FreeRevive, static_cast<int32_t>(count)); }
int SaveKeys::LoadGoldKey() { return LoadInt(goldKey, 0); }
bool SaveKeys::SaveGoldKey(int count) { return Store().Save(goldKey, static_cast<int32_t>(count)); }
int SaveKeys::LoadSilverKey() { return LoadInt(silverKey, 0); }
bool SaveKeys::SaveSilverKey(int count) { return Store().Save(silverKey, static_cast<int32_t>(count)); }
int SaveKeys::LoadCompleteEpicCount() { return LoadInt(CompleteEpicCount, 0); }
bool SaveKeys::SaveCompleteEpicCount(int count) {
    return Store().Save(CompleteEpicCount, static_cast<int32_t>(count));
}
bool SaveKeys::LoadEsterEggReward() { return LoadBool(EsterEggReward, false); }
bool SaveKeys::SaveEsterEggReward(bool taken) { return Store().Save(EsterEggReward, taken); }
uint64_t SaveKeys::LoadLastSilverAds() { return LoadUInt64(lastsilverAds, 0); }
bool SaveKeys::SaveLastSilverAds(uint64_t ticks) { return Store().Save(lastsilverAds, ticks); }
uint64_t SaveKeys::LoadLastDiaAds() { return LoadUInt64(lastdiaAds, 0); }
bool SaveKeys::SaveLastDiaAds(uint64_t ticks) { return Store().Save(lastdiaAds, ticks); }

int SaveKeys::LoadTicketAmount(int maxTickets) {
    if (!Store().KeyExists(TicketAmount)) return maxTickets;
    const int stored = LoadInt(TicketAmount, maxTickets);
    // Only the lower end is limited: -2 reads as 0, while a count above `maxTickets` is returned
    // as stored.
    return stored < 0 ? 0 : stored;
}
bool SaveKeys::SaveTicketAmount(int count) { return Store().Save(TicketAmount, static_cast<int32_t>(count)); }

std::optional<int64_t> SaveKeys::LoadRechargeStartTime() {
    if (!Store().KeyExists(rechargeStartTime)) return std::nullopt;
    // The number is stored as text, so the steps of Loaded are repeated here with a parse in
    // between.
    const auto text = Store().LoadText(rechargeStartTime);
    int64_t value = 0;
    if (text) {
        const char* first = text->data();
        const char* last = first + text->size();
        const auto [end, ec] = std::from_chars(first, last, value);
        // Both tests are needed. from_chars stops at the first character that does not fit, so
        // "123x" yields 123 without an error and only the end position rejects it; empty text and
        // a number beyond 64 bits are reported through `ec`.
        if (ec == std::errc{} && end == last) return value;
    }
    // Reached when the text could not be loaded or is not wholly a number. Once the value is moved
    // aside, the next call returns at the key test.
    MoveAsideBad(rechargeStartTime);
    return std::nullopt;
}
bool SaveKeys::SaveRechargeStartTime(int64_t dateValue) {
    // Written as plain decimal text, the form the load parses, with a minus sign if negative. The
    // view points into a temporary string that lives until the Save call has returned.
    return Store().Save(rechargeStartTime, std::string_view(std::to_string(dateValue)));
}

bool SaveKeys::LoadBgmOn() { return LoadBool(bgmOn, true); }
bool SaveKeys::SaveBgmOn(bool on) { return Store().Save(bgmOn, on); }
bool SaveKeys::LoadSfxOn() { return LoadBool(sfxOn, true); }
bool SaveKeys::SaveSfxOn(bool on) { return Store().Save(sfxOn, on); }
// The value is in decibels, so the default 0 means an unchanged level and not silence.
float SaveKeys::LoadBGMSound() { return LoadFloat(BGMSound, 0.0f); }
bool SaveKeys::SaveBGMSound(float decibels) { return Store().Save(BGMSound, decibels); }
float SaveKeys::LoadSFXSound() { return LoadFloat(SFXSound, 0.0f); }
bool SaveKeys::SaveSFXSound(float decibels) { return Store().Save(SFXSound, decibels); }
