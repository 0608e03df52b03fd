#pragma once
// Every key of the save store with its type and the value a reader gets when the key is absent. The record
// and list keys of the three named files are read and written through SaveLayout; the keys of the default
// file are read and written here, each by its owner (the comments name them). Keeping the names in one
// place means a typo cannot silently start a second, empty key.

#include <cstdint>
#include <optional>
#include <string>

class SaveKeys {
public:
    // ---- Named files (see DataPathManager) ----
    static constexpr const char* playerData = "playerData";          // PlayerData record
    static constexpr const char* equipmentSlots = "equipmentSlots";  // list of Equipment (not equipped)
    static constexpr const char* equipedData = "equipedData";        // list of 6, null = empty slot
    static constexpr const char* materialSlots = "materialSlots";    // list of Material_Item

    // ---- Default file ----
    static constexpr const char* FirstLogin = "FirstLogin";  // bool, key-exists test only
    static constexpr const char* Repair3 = "Repair3";        // bool, key-exists test only
    static constexpr const char* RepairItem = "RepairItem";  // only ever deleted
    static constexpr const char* simplePlay = "simplePlay";
    static constexpr const char* DiaUsedCount = "DiaUsedCount";
    static constexpr const char* MonsterKillCount = "MonsterKillCount";
    static constexpr const char* isBattleSlide = "isBattleSlide";
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* FreeRevive = "FreeRevive";
    static constexpr const char* goldKey = "goldKey";
    static constexpr const char* silverKey = "silverKey";
    static constexpr const char* CompleteEpicCount = "CompleteEpicCount";
    static constexpr const char* EsterEggReward = "EsterEggReward";
    static constexpr const char* lastsilverAds = "lastsilverAds";
    static constexpr const char* lastdiaAds = "lastdiaAds";
    static constexpr const char* TicketAmount = "TicketAmount";
    static constexpr const char* rechargeStartTime = "rechargeStartTime";
    static constexpr const char* reviewing = "reviewing";  // bool, key-exists test only
    static constexpr const char* bgmOn = "bgmOn";
    static constexpr const char* sfxOn = "sfxOn";
    static constexpr const char* BGMSound = "BGMSound";
    static constexpr const char* SFXSound = "SFXSound";
    // First steps (the screens' one-time hints), bool. HintFirstRun: absent or false until the run's hint
    // (how to move, what runes are) has gone. HintAfterDeath: absent until a run ends in a death (the run
    // writes false), true once the lobby has shown its hint (what to do between runs).
    static constexpr const char* HintFirstRun = "HintFirstRun";
    static constexpr const char* HintAfterDeath = "HintAfterDeath";
    // "DungeonRecord" + stage id in decimal (stage 0 -> "DungeonRecord0").
    static std::string DungeonRecord(int stageId);
    // "DungeonRecordReward" + stage id in decimal.
    static std::string DungeonRecordReward(int stageId);

    // ---- Device stored settings (not the save store) ----
    static constexpr const char* bgm_volume = "bgm_volume";                // float dB
    static constexpr const char* sfx_volume = "sfx_volume";                // float dB
    static constexpr const char* bgm_volume_toggle = "bgm_volume_toggle";  // int, 1; 0 = muted
    static constexpr const char* sfx_volume_toggle = "sfx_volume_toggle";  // int, 1; 0 = muted

    // ---- Typed access with the defaults of the key table ----
    // Each Load returns the default when the key is absent or holds another kind; each Save reports the
    // store's result (false is already logged by the store).
    static bool LoadSimplePlay();  // false
    static bool SaveSimplePlay(bool on);
    static int LoadDiaUsedCount();  // 0
    static bool SaveDiaUsedCount(int total);
    static int LoadDungeonRecord(int stageId);  // 0; best survival time in seconds, 600 = cleared
    static bool SaveDungeonRecord(int stageId, int seconds);
    static int LoadDungeonRecordReward(int stageId);  // 60; next claimable milestone in seconds
    static bool SaveDungeonRecordReward(int stageId, int seconds);
    static int LoadMonsterKillCount();  // 0
    static bool SaveMonsterKillCount(int count);
    static bool LoadIsBattleSlide();  // true
    static bool SaveIsBattleSlide(bool on);
    static bool LoadNoAds();  // false
    static bool SaveNoAds(bool on);
    static int LoadFreeRevive();  // 0
    static bool SaveFreeRevive(int count);
    static int LoadGoldKey();  // 0
    static bool SaveGoldKey(int count);
    static int LoadSilverKey();  // 0
    static bool SaveSilverKey(int count);
    static int LoadCompleteEpicCount();  // 0
    static bool SaveCompleteEpicCount(int count);
    static bool LoadEsterEggReward();  // false
    static bool SaveEsterEggReward(bool taken);
    static uint64_t LoadLastSilverAds();  // 0; clock ticks of 100 ns
    static bool SaveLastSilverAds(uint64_t ticks);
    static uint64_t LoadLastDiaAds();  // 0; clock ticks of 100 ns
    static bool SaveLastDiaAds(uint64_t ticks);
    // Absent: `maxTickets`; a stored negative count reads as 0.
    static int LoadTicketAmount(int maxTickets);
    static bool SaveTicketAmount(int count);
    // Absent or not a decimal 64-bit number: empty (the recharge start time is then left unchanged).
    static std::optional<int64_t> LoadRechargeStartTime();
    static bool SaveRechargeStartTime(int64_t dateValue);
    static bool LoadBgmOn();  // true
    static bool SaveBgmOn(bool on);
    static bool LoadSfxOn();  // true
    static bool SaveSfxOn(bool on);
    static float LoadBGMSound();  // 0 dB
    static bool SaveBGMSound(float decibels);
    static float LoadSFXSound();  // 0 dB
    static bool SaveSFXSound(float decibels);
};
