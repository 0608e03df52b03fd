/*
 * Reads and writes single values in the store's default file, tying each key to one type and one
 * default. Nothing is cached here: each call goes straight to SaveStore. These saves do not pass
 * through SaveGroup, so an open group does not hold them back. Most are plain forwards; the ticket
 * count and the recharge time also check what they read.
 */
#include "equipment/SaveKeys.h"

#include "platform/store/SaveStore.h"

#include <charconv>

namespace {
SaveStore& Store() { return SaveStore::Get(); }
}  // namespace

// The stage id follows the prefix directly, so stage 12 uses "DungeonRecord12" and
// "DungeonRecordReward12"; the word "Reward" keeps the two families from sharing a key.
std::string SaveKeys::DungeonRecord(int stageId) { return "DungeonRecord" + std::to_string(stageId); }
std::string SaveKeys::DungeonRecordReward(int stageId) { return "DungeonRecordReward" + std::to_string(stageId); }

bool SaveKeys::LoadSimplePlay() { return Store().LoadBool(simplePlay, false); }
bool SaveKeys::SaveSimplePlay(bool on) { return Store().Save(simplePlay, on); }
int SaveKeys::LoadDiaUsedCount() { return Store().LoadInt(DiaUsedCount, 0); }
// The cast names the stored type outright, here and in the other counters. Changing it changes the
// kind of the entry, and a load that finds another kind returns its default.
bool SaveKeys::SaveDiaUsedCount(int total) { return Store().Save(DiaUsedCount, static_cast<int32_t>(total)); }
int SaveKeys::LoadDungeonRecord(int stageId) { return Store().LoadInt(DungeonRecord(stageId), 0); }
bool SaveKeys::SaveDungeonRecord(int stageId, int seconds) {
    return Store().Save(DungeonRecord(stageId), static_cast<int32_t>(seconds));
}
// The default is the first milestone, 60 seconds, not a neutral 0.
int SaveKeys::LoadDungeonRecordReward(int stageId) { return Store().LoadInt(DungeonRecordReward(stageId), 60); }
bool SaveKeys::SaveDungeonRecordReward(int stageId, int seconds) {
    return Store().Save(DungeonRecordReward(stageId), static_cast<int32_t>(seconds));
}
int SaveKeys::LoadMonsterKillCount() { return Store().LoadInt(MonsterKillCount, 0); }
bool SaveKeys::SaveMonsterKillCount(int count) { return Store().Save(MonsterKillCount, static_cast<int32_t>(count)); }
bool SaveKeys::LoadIsBattleSlide() { return Store().LoadBool(isBattleSlide, true); }
bool SaveKeys::SaveIsBattleSlide(bool on) { return Store().Save(isBattleSlide, on); }
bool SaveKeys::LoadNoAds() { return Store().LoadBool(NoAds, false); }
bool SaveKeys::SaveNoAds(bool on) { return Store().Save(NoAds, on); }
int SaveKeys::LoadFreeRevive() { return Store().LoadInt(FreeRevive, 0); }
bool SaveKeys::SaveFreeRevive(int count) { return Store().Save(FreeRevive, static_cast<int32_t>(count)); }
int SaveKeys::LoadGoldKey() { return Store().LoadInt(goldKey, 0); }
bool SaveKeys::SaveGoldKey(int count) { return Store().Save(goldKey, static_cast<int32_t>(count)); }
int SaveKeys::LoadSilverKey() { return Store().LoadInt(silverKey, 0); }
bool SaveKeys::SaveSilverKey(int count) { return Store().Save(silverKey, static_cast<int32_t>(count)); }
int SaveKeys::LoadCompleteEpicCount() { return Store().LoadInt(CompleteEpicCount, 0); }
bool SaveKeys::SaveCompleteEpicCount(int count) {
    return Store().Save(CompleteEpicCount, static_cast<int32_t>(count));
}
bool SaveKeys::LoadEsterEggReward() { return Store().LoadBool(EsterEggReward, false); }
bool SaveKeys::SaveEsterEggReward(bool taken) { return Store().Save(EsterEggReward, taken); }
uint64_t SaveKeys::LoadLastSilverAds() { return Store().LoadUInt64(lastsilverAds, 0); }
bool SaveKeys::SaveLastSilverAds(uint64_t ticks) { return Store().Save(lastsilverAds, ticks); }
uint64_t SaveKeys::LoadLastDiaAds() { return Store().LoadUInt64(lastdiaAds, 0); }
bool SaveKeys::SaveLastDiaAds(uint64_t ticks) { return Store().Save(lastdiaAds, ticks); }

int SaveKeys::LoadTicketAmount(int maxTickets) {
    // With maxTickets 5, an absent key gives 5, a stored -2 gives 0 and a stored 9 stays 9: the
    // upper end is not limited here.
    if (!Store().KeyExists(TicketAmount)) return maxTickets;
    const int stored = Store().LoadInt(TicketAmount, maxTickets);
    return stored < 0 ? 0 : stored;
}
bool SaveKeys::SaveTicketAmount(int count) { return Store().Save(TicketAmount, static_cast<int32_t>(count)); }

std::optional<int64_t> SaveKeys::LoadRechargeStartTime() {
    if (!Store().KeyExists(rechargeStartTime)) return std::nullopt;
    const auto text = Store().LoadText(rechargeStartTime);
    if (!text) return std::nullopt;
    int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is refused
    // by the end test. Empty text and numbers beyond 64 bits set `ec`.
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}
bool SaveKeys::SaveRechargeStartTime(int64_t dateValue) {
    // The view selects the text form of Save, matching LoadText above. The temporary string lives
    // until the call has returned.
    return Store().Save(rechargeStartTime, std::string_view(std::to_string(dateValue)));
}

bool SaveKeys::LoadBgmOn() { return Store().LoadBool(bgmOn, true); }
bool SaveKeys::SaveBgmOn(bool on) { return Store().Save(bgmOn, on); }
bool SaveKeys::LoadSfxOn() { return Store().LoadBool(sfxOn, true); }
bool SaveKeys::SaveSfxOn(bool on) { return Store().Save(sfxOn, on); }
// In decibels 0 means unchanged level, not silence.
float SaveKeys::LoadBGMSound() { return Store().LoadFloat(BGMSound, 0.0f); }
bool SaveKeys::SaveBGMSound(float decibels) { return Store().Save(BGMSound, decibels); }
float SaveKeys::LoadSFXSound() { return Store().LoadFloat(SFXSound, 0.0f); }
bool SaveKeys::SaveSFXSound(float decibels) { return Store().Save(SFXSound, decibels); }
