// The save layout: every record written in its fixed property order, lists that keep empty entries and
// each element's kind, the defaults of a fresh install, corrupt values moved aside, and a full progress
// state that survives the process being killed right after saving.

#include "equipment/SaveLayout.h"

#include "equipment/DataPathManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "equipment/TestProgress.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/MaterialInventory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;
using SaveLayoutFixture = ProgressFixture;

// Checks the saved form of player records, items and inventories at three levels: conversion to
// and from JSON, saving and loading through the store, and a reload after the saving process was
// killed. Keys lists an object's property names in written order, which ordered_json preserves.
// The store-based tests share the SaveStore singleton and DataManager's static player record, so
// they relaunch, or reopen and initialise again, before reading back; otherwise they could be
// looking at state still in memory. The quarantine count tells a value that was merely absent from
// one that was refused and moved aside.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> out;
    for (const auto& [k, v] : j.items()) out.push_back(k);
    return out;
}

TEST(SaveLayout, PropertyOrderOfEveryRecord) {
    // Comparing vectors makes the check strict: a property that is added, dropped or moved fails
    // it. The player record carries no $kind, because it is not stored as an element of a mixed
    // list.
    EXPECT_EQ(Keys(SaveLayout::ToJson(PlayerData())),
              (std::vector<std::string>{"userName", "level", "money", "diamond", "weaponDamage", "attackSpeed",
                                        "moveSpeed", "defend", "health", "critical", "criDamage", "ignoreDefend",
                                        "plusDamage", "damagePer", "evasion", "skillDamage", "bossDamage",
                                        "bossIgnoreDefend", "skillcool", "minAttackPower", "maxAttackPower"}));
    // $kind comes first and selects the class on reading. A piece's own properties precede the
    // ones it shares with other items, and it is the one kind here that writes info2.
    EXPECT_EQ(Keys(SaveLayout::ToJson(Equipment())),
              (std::vector<std::string>{"$kind", "armorType", "stats", "specialSkill_1", "specialSkill_2",
                                        "specialSkills", "isLockPotential", "potentialType", "potentials",
                                        "upgradeNumber", "maxUpgradeNumber", "equipmentTier", "scrollNum", "usedMoney",
                                        "isStatus", "id", "item_Name", "item_Eng_Name", "itemRank", "sprite", "info",
                                        "info2", "maxNum", "num"}));
    EXPECT_EQ(Keys(SaveLayout::ToJson(Material_Item())),
              (std::vector<std::string>{"$kind", "isStatus", "id", "item_Name", "item_Eng_Name", "itemRank", "sprite",
                                        "info", "maxNum", "num"}));
    // A plain item writes neither item_Eng_Name nor info2, unlike a material, which does write
    // item_Eng_Name.
    EXPECT_EQ(Keys(SaveLayout::ToJson(Item())),
              (std::vector<std::string>{"$kind", "isStatus", "id", "item_Name", "itemRank", "sprite", "info", "maxNum",
                                        "num"}));
}

TEST(SaveLayout, UnsavedPropertiesKeepTheirDefaults) {
    Item rune;
    rune.isStatus = true;
    rune.id = 3;
    rune.item_Name = "마력의 룬";
    rune.item_Eng_Name = "Rune of Sorcery";
    rune.info = "a";
    rune.info2 = "b";
    std::string error;
    auto back = SaveLayout::ItemFromJson(SaveLayout::ToJson(rune), error);
    ASSERT_TRUE(back) << error;
    // It was set on the original but is not written for a plain item, so the copy has the default
    // empty text.
    EXPECT_EQ(back->item_Eng_Name, "");
    EXPECT_EQ(back->info2, "");
    EXPECT_EQ(back->info, "a");
    EXPECT_TRUE(back->isStatus);

    Material_Item scroll;
    scroll.info2 = "not saved";
    auto m = SaveLayout::ItemFromJson(SaveLayout::ToJson(scroll), error);
    // The element's $kind, not the caller, decides which class is created.
    ASSERT_TRUE(std::dynamic_pointer_cast<Material_Item>(m));
    EXPECT_EQ(m->info2, "");

    // A record with properties missing reads the rest and keeps defaults for the missing ones.
    PlayerData d;
    ASSERT_TRUE(SaveLayout::FromJson(Json{{"money", 5.5}}, d, error)) << error;
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.money, 5.5f);
}

TEST(SaveLayout, UnreadableRecordsAreRefusedWithAReason) {
    // Each case damages one thing. A whole-number field refuses 1.5 instead of cutting it to 1,
    // and one bad property is enough to refuse the whole record.
    struct Case {
        const char* name;
        Json value;
    } cases[] = {
        {"not an object", Json::array()},
        {"money as text", Json{{"money", "lots"}}},
        {"level as float", Json{{"level", 1.5}}},
    };
    for (const auto& c : cases) {
        PlayerData d;
        // Declared inside the loop so that a message left by an earlier case cannot pass for this
        // one's reason.
        std::string error;
        EXPECT_FALSE(SaveLayout::FromJson(c.value, d, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    struct ListCase {
        const char* name;
        Json value;
        // Says which elements the list accepts. The same material that AnyItem would read is an
        // error under EquipmentOnly, and a piece is one under MaterialOnly.
        SaveLayout::ListKind kind;
    } lists[] = {
        {"not a list", Json::object(), SaveLayout::ListKind::AnyItem},
        {"element without kind", Json::array({Json{{"id", 1}}}), SaveLayout::ListKind::AnyItem},
        {"unknown kind", Json::array({Json{{"$kind", "Weapon"}}}), SaveLayout::ListKind::AnyItem},
        {"a number element", Json::array({7}), SaveLayout::ListKind::AnyItem},
        {"material among equipment", Json::array({SaveLayout::ToJson(Material_Item())}),
         SaveLayout::ListKind::EquipmentOnly},
        {"equipment among materials", Json::array({SaveLayout::ToJson(Equipment())}), SaveLayout::ListKind::MaterialOnly},
        {"stats key not a number", Json::array({Json{{"$kind", "Equipment"}, {"stats", {{"x", 1}}}}}),
         SaveLayout::ListKind::AnyItem},
    };
    for (const auto& c : lists) {
        std::vector<std::shared_ptr<Item>> out;
        std::string error;
        EXPECT_FALSE(SaveLayout::ListFromJson(c.value, c.kind, out, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST_F(SaveLayoutFixture, AFreshInstall) {
    // With no player file on disk, the values below can come from nothing but the defaults.
    EXPECT_FALSE(SaveStore::Get().FileExists(DataPathManager::playerData_FilePath));
    EXPECT_EQ(DataManager::playerData.level, 1);
    EXPECT_EQ(DataManager::playerData.money, 0);
    EXPECT_EQ(DataManager::playerData.diamond, 0);
    EquipmentInventory equipment;
    equipment.Start();
    MaterialInventory materials;
    materials.Start();
    EXPECT_TRUE(equipment.items.empty());
    // The set has six slots even when nothing was saved, so code may index a slot without checking
    // the size.
    ASSERT_EQ(equipment.equipments.size(), 6u);
    for (const auto& slot : equipment.equipments) EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(materials.items.empty());
    EXPECT_EQ(SaveKeys::LoadDungeonRecordReward(0), 60);
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), 0);
    EXPECT_TRUE(SaveKeys::LoadBgmOn());
    EXPECT_TRUE(SaveKeys::LoadIsBattleSlide());
    EXPECT_FALSE(SaveKeys::LoadSimplePlay());
    EXPECT_FALSE(SaveStore::Get().KeyExists(SaveKeys::FirstLogin));
    // The argument is the amount to return when none is stored; a saved amount takes precedence
    // over it.
    EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 30);
    EXPECT_FALSE(SaveKeys::LoadRechargeStartTime());
    // A missing key is normal on a first start and must not be treated as damage.
    EXPECT_EQ(SaveStore::Get().QuarantineCount(), 0);
}

TEST_F(SaveLayoutFixture, DefaultFileValues) {
    SaveKeys::SaveTicketAmount(-3);
    // A negative amount comes back as 0, not as the fallback of 30, since a value was stored.
    EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 0);
    SaveKeys::SaveTicketAmount(12);
    EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 12);
    // Too large for a double to hold exactly: doubles of this size are 128 apart, so a detour
    // through floating point would change the last digits.
    SaveKeys::SaveRechargeStartTime(638512345678901234LL);
    EXPECT_EQ(SaveKeys::LoadRechargeStartTime(), 638512345678901234LL);
    SaveStore::Get().Save(SaveKeys::rechargeStartTime, "어제");
    EXPECT_FALSE(SaveKeys::LoadRechargeStartTime());
    // Above the largest signed 64-bit value; read as signed it would come back as -16.
    SaveKeys::SaveLastDiaAds(0xFFFFFFFFFFFFFFF0ull);
    EXPECT_EQ(SaveKeys::LoadLastDiaAds(), 0xFFFFFFFFFFFFFFF0ull);
    EXPECT_EQ(SaveKeys::DungeonRecord(3), "DungeonRecord3");
    EXPECT_EQ(SaveKeys::DungeonRecordReward(12), "DungeonRecordReward12");
}

// A number key holding text failed ("Load Failed") at every load, three times a start, and stayed; a bad
// record was moved aside. The bad value is moved aside the first time, the same way, and the key then reads
// as its default in silence.
TEST_F(SaveLayoutFixture, AKeyHoldingAValueOfAnotherKindIsMovedAsideOnce) {
    SaveStore& store = SaveStore::Get();
    // Four mismatches: text under a whole-number key, a fraction under another, a boolean where an
    // unsigned number belongs, and text that is no start time.
    store.Save(SaveKeys::goldKey, "세 개");
    store.Save(SaveKeys::TicketAmount, 2.5f);
    store.Save(SaveKeys::lastsilverAds, true);
    store.Save(SaveKeys::rechargeStartTime, "어제");
    {
        // Lives in its own block so that these messages stay apart from those collected by the
        // second LogLines below.
        LogLines log;
        EXPECT_EQ(SaveKeys::LoadGoldKey(), 0);
        EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 30);
        EXPECT_EQ(SaveKeys::LoadLastSilverAds(), 0u);
        EXPECT_FALSE(SaveKeys::LoadRechargeStartTime());
        EXPECT_TRUE(log.Contains("저장 데이터 손상: (기본 파일) 의 \"goldKey\""));
    }
    EXPECT_EQ(store.QuarantineCount(), 4);
    // The keys are gone after loading: the fallback is returned to the caller but not written
    // back.
    for (const char* key : {SaveKeys::goldKey, SaveKeys::TicketAmount, SaveKeys::lastsilverAds,
                            SaveKeys::rechargeStartTime})
        EXPECT_FALSE(store.KeyExists(key)) << key;
    LogLines later;
    EXPECT_EQ(SaveKeys::LoadGoldKey(), 0);
    EXPECT_FALSE(later.Contains("Load Failed"));
    EXPECT_FALSE(later.Contains("손상"));
    // Still 4, because the second load found no key and so had nothing left to move.
    EXPECT_EQ(store.QuarantineCount(), 4);
}

TEST_F(SaveLayoutFixture, EquippedSetKeepsItsEmptySlot) {
    std::vector<std::shared_ptr<Equipment>> slots(6);
    // Slot 2 is left out on purpose, and slot 5 gets a second piece fetched with 4.
    for (int s : {0, 1, 3, 4, 5}) slots[s] = DataManager::FetchEquipmentByRankAndType(s == 5 ? 4 : s, 1);
    ASSERT_TRUE(SaveLayout::SaveEquipedSet(slots));
    Relaunch();
    const auto back = SaveLayout::LoadEquipedSet();
    ASSERT_EQ(back.size(), 6u);
    // Position is the slot number, so the empty entry must hold its place; closing the gap would
    // shift every later piece down by one.
    EXPECT_EQ(back[2], nullptr);
    for (int s : {0, 1, 3, 4, 5}) {
        ASSERT_TRUE(back[s]);
        EXPECT_EQ(SaveLayout::ToJson(*back[s]), SaveLayout::ToJson(*slots[s]));
    }
}

TEST_F(SaveLayoutFixture, MixedListKeepsKindsAndOrder) {
    // Fused and edited after fetching, so that the values read back are the piece's own saved ones
    // rather than those of its catalogue entry.
    auto piece = DataManager::FetchEquipmentByRankAndType(2, 3);
    piece->FusionUp(false);
    piece->FusionUp(false);
    piece->FusionUp(false);
    piece->usedMoney = 12345.5f;
    piece->potentials = {2, 7};
    auto scroll = DataManager::FetchMaterialById(2);
    auto rune = std::make_shared<Item>();
    rune->id = 9;
    std::vector<std::shared_ptr<Item>> list{piece, scroll, nullptr, rune};
    ASSERT_TRUE(SaveLayout::SaveItemList("mixed", "Data/test.es3", list));
    Relaunch();
    const auto back = SaveLayout::LoadItemList("mixed", "Data/test.es3", SaveLayout::ListKind::AnyItem);
    ASSERT_EQ(back.size(), 4u);
    auto e = std::dynamic_pointer_cast<Equipment>(back[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->stats, piece->stats);
    EXPECT_EQ(e->specialSkills, piece->specialSkills);
    EXPECT_EQ(e->potentials, piece->potentials);
    EXPECT_EQ(e->usedMoney, 12345.5f);
    // Covers the properties that are not compared one by one above.
    EXPECT_EQ(SaveLayout::ToJson(*e), SaveLayout::ToJson(*piece));
    EXPECT_TRUE(std::dynamic_pointer_cast<Material_Item>(back[1]));
    EXPECT_EQ(back[2], nullptr);
    // A plain item must come back as exactly that; both casts fail because it is neither subclass.
    EXPECT_FALSE(std::dynamic_pointer_cast<Equipment>(back[3]));
    EXPECT_FALSE(std::dynamic_pointer_cast<Material_Item>(back[3]));
    EXPECT_EQ(back[3]->id, 9);
}

TEST_F(SaveLayoutFixture, FloatsSurviveExactlyIncludingOddValues) {
    PlayerData d;
    d.money = 0.1f;
    d.diamond = 16777217.0f;  // rounds to 16777216 as a float; must come back as that float
    // Negative zero compares equal to zero, so the check after loading has to look at the sign
    // bit.
    d.critical = -0.0f;
    d.evasion = std::numeric_limits<float>::infinity();
    d.skillcool = std::numeric_limits<float>::quiet_NaN();
    d.maxAttackPower = 3.4e38f;
    ASSERT_TRUE(d.SavePlayer());
    Relaunch();
    const PlayerData back = SaveLayout::LoadPlayerData();
    EXPECT_EQ(back.money, 0.1f);
    EXPECT_EQ(back.diamond, 16777216.0f);
    EXPECT_TRUE(std::signbit(back.critical));
    // Not finite: written as the nearest finite value, so the record reads back as it was written.
    EXPECT_EQ(back.evasion, std::numeric_limits<float>::max());
    // NaN has no nearest finite value, so it becomes 0.
    EXPECT_EQ(back.skillcool, 0.0f);
    EXPECT_EQ(back.maxAttackPower, 3.4e38f);
    // JSON has no infinity or NaN. Had they been written in a form the reader refuses, the whole
    // record would have been moved aside.
    EXPECT_EQ(SaveStore::Get().QuarantineCount(), 0);
}

TEST_F(SaveLayoutFixture, CorruptValuesAreMovedAsideAndOtherKeysStay) {
    // Three kinds of damage: a text where a record belongs, a list with a wrong element, unparsable JSON.
    SaveStore& store = SaveStore::Get();
    // A healthy key, which must survive the damage done to the others.
    SaveKeys::SaveDiaUsedCount(41);
    store.Save(SaveKeys::playerData, "money=9999", DataPathManager::playerData_FilePath);
    // Well-formed JSON with the wrong content: a material under the key whose list may hold
    // equipment only.
    SaveLayout::SaveItemList(SaveKeys::equipmentSlots, DataPathManager::equipment_Inven_FilePath,
                             std::vector<std::shared_ptr<Item>>{DataManager::FetchMaterialById(1)});
    std::vector<std::shared_ptr<Equipment>> slots(6);
    slots[2] = DataManager::FetchEquipmentByRankAndType(2, 0);
    // The equipped set shares its file with the damaged equipmentSlots, so its survival shows that
    // damage is handled per key and not per file.
    SaveLayout::SaveEquipedSet(slots);
    SaveLayout::SaveItemList(SaveKeys::materialSlots, DataPathManager::material_Inven_FilePath,
                             std::vector<std::shared_ptr<Item>>{DataManager::FetchMaterialById(3)});
    // The store lets go of the database before a second connection edits it, and reads the edited
    // row afresh when reopened.
    store.Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder() + "/arrowstorm.db").c_str(), &db), SQLITE_OK);
        // Cuts the JSON off in the middle of a string. The row is changed directly because the
        // store's own save writes complete JSON.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET value = '[{\"$kind\": \"Material' WHERE key = 'materialSlots'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // An UPDATE that matches no row also returns SQLITE_OK, so the count proves that the
        // damage was really done.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
    ASSERT_TRUE(store.Open(folder()));

    // Set up before the reload, since the messages appear while the values are being read.
    LogLines log;
    // The player record is static and would otherwise still hold its old contents; Initialize
    // loads it again.
    DataManager::Clear();
    ASSERT_TRUE(DataManager::Initialize());
    EXPECT_EQ(DataManager::playerData.money, 0);
    EXPECT_EQ(DataManager::playerData.level, 1);
    EquipmentInventory equipment;
    equipment.Start();
    MaterialInventory materials;
    materials.Start();
    EXPECT_TRUE(equipment.items.empty());
    EXPECT_TRUE(materials.items.empty());
    ASSERT_TRUE(equipment.equipments[2]) << "the undamaged equipped set still loads";
    EXPECT_EQ(SaveKeys::LoadDiaUsedCount(), 41);

    // One for each damaged key: playerData, equipmentSlots and materialSlots.
    EXPECT_EQ(store.QuarantineCount(), 3);
    EXPECT_FALSE(store.KeyExists(SaveKeys::playerData, DataPathManager::playerData_FilePath));
    EXPECT_FALSE(store.KeyExists(SaveKeys::equipmentSlots, DataPathManager::equipment_Inven_FilePath));
    EXPECT_TRUE(log.Contains("Data/equipment_Inven.es3 의 \"equipmentSlots\""));
    EXPECT_TRUE(log.Contains("Data/material_Inven.es3 의 \"materialSlots\""));

    // The next save writes a good value again and nothing is moved a second time.
    materials.AddItem(1, 4);
    Relaunch();
    MaterialInventory again;
    again.Start();
    // Exactly the 4 just added, so the new list started out empty and took nothing from the
    // damaged one.
    EXPECT_EQ(again.SearchItemById(1), 4);
    EXPECT_EQ(store.QuarantineCount(), 3);
}

TEST_F(SaveLayoutFixture, AnEquippedSetOfTheWrongLengthIsCorrupt) {
    // Four empty entries are each valid by themselves, so the length is the one thing wrong.
    // Loading gives six empty slots, not the four that were stored.
    SaveLayout::SaveItemList(SaveKeys::equipedData, DataPathManager::equipment_Inven_FilePath,
                             std::vector<std::shared_ptr<Equipment>>(4));
    const auto slots = SaveLayout::LoadEquipedSet();
    EXPECT_EQ(slots.size(), 6u);
    EXPECT_EQ(SaveStore::Get().QuarantineCount(), 1);
}

// ---- A full progress state, saved by a process that is killed the moment the saves returned ----

struct Progress {
    PlayerData player;
    std::vector<std::shared_ptr<Item>> pieces;
    std::vector<std::shared_ptr<Equipment>> equipped;
    std::vector<std::shared_ptr<Item>> materials;
};

// Builds a varied but repeatable state, so a failure can be reproduced. It fetches pieces and
// materials from DataManager, which must be initialised beforehand.
Progress MakeProgress() {
    Progress p;
    p.player.userName = "바람궁수";
    p.player.level = 7;
    p.player.money = 1234567.5f;
    p.player.diamond = 8901.0f;
    for (int i = 0; i < 40; ++i) {
        // The two indices run through all 25 combinations of 0 to 4 and then begin again: i = 7
        // gives (2, 1), and i = 32 gives the same pair.
        auto piece = DataManager::FetchEquipmentByRankAndType(i % 5, (i / 5) % 5);
        // The different cycle lengths, 6 for fusions and 4 for upgrades, mix the states: i = 11 is
        // fused five times and upgraded three times, with amounts 150.25, 300.5 and 450.75.
        for (int f = 0; f < i % 6; ++f) piece->FusionUp(false);
        for (int u = 0; u < i % 4; ++u) piece->UpgradeItem(u + 1, 150.25f * (u + 1), false);
        if (i % 7 == 0) piece->specialSkill_2 = 11003;
        // Holds for i = 0, 9, 18, 27 and 36; piece 0 gets the special skill above as well.
        if (i % 9 == 0) {
            piece->potentialType = 2;
            piece->potentials = {1, 4};
            piece->isLockPotential = true;
        }
        p.pieces.push_back(piece);
    }
    // Slots 1, 3 and 5 stay empty, so the saved set has gaps between its pieces.
    p.equipped.resize(6);
    p.equipped[0] = DataManager::FetchEquipmentByRankAndType(0, 4);
    p.equipped[2] = DataManager::FetchEquipmentByRankAndType(2, 3);
    p.equipped[2]->FusionUp(false);
    p.equipped[4] = DataManager::FetchEquipmentByRankAndType(4, 2);
    for (int id : {1, 2, 3, 200}) {
        auto m = DataManager::FetchMaterialById(id);
        m->num = id * 11;
        p.materials.push_back(m);
    }
    p.player.GetAllStat();
    return p;
}

TEST_F(SaveLayoutFixture, AFullProgressStateSurvivesAKillRightAfterSaving) {
    // Built before the fork, so the child saves and the parent later compares the same state.
    const Progress state = MakeProgress();
    ASSERT_EQ(state.pieces.size(), 40u);
    TempDir saveFolder;  // the child saves here; nothing else ever writes to it
    // An SQLite connection must not be carried across a fork, so both processes open their own
    // afterwards.
    SaveStore::Get().Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Child: save everything the way the game does, then die without any clean-up.
        if (!SaveStore::Get().Open(saveFolder.path())) _exit(2);
        EquipmentInventory equipment;
        equipment.Start();
        MaterialInventory materials;
        materials.Start();
        // Assigned after Start, which fills these lists from the store and would undo an earlier
        // assignment.
        equipment.items = state.pieces;
        equipment.equipments = state.equipped;
        materials.items = state.materials;
        DataManager::playerData = state.player;
        const bool ok = DataManager::playerData.SavePlayer() && equipment.SaveInventory() && materials.SaveInventory();
        // _exit keeps the child from running the parent's clean-up or continuing with the test
        // run. The codes tell the failures apart: 2 for a store that did not open, 3 for a failed
        // save, 4 for a child that outlived its signal.
        if (!ok) _exit(3);
        // SIGKILL cannot be caught, so no destructor, flush or Close runs and a save still pending
        // in memory would be lost. It stands for the process dying, not for a power failure.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Waits until the child is gone, so the parent does not open the folder while it is still
    // being written.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Passes if a signal ended the child; the exit code in the message matters when it left
    // through _exit instead.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(SaveStore::Get().Open(saveFolder.path()));
    DataManager::Clear();
    ASSERT_TRUE(DataManager::Initialize());
    EquipmentInventory equipment;
    equipment.Start();
    MaterialInventory materials;
    materials.Start();

    // Loading creates new objects, so comparing pointers would fail; the JSON forms compare the
    // saved contents, including order and empty slots.
    EXPECT_EQ(SaveLayout::ToJson(DataManager::playerData), SaveLayout::ToJson(state.player));
    EXPECT_EQ(SaveLayout::ListToJson(equipment.items), SaveLayout::ListToJson(state.pieces));
    EXPECT_EQ(SaveLayout::ListToJson(equipment.equipments), SaveLayout::ListToJson(state.equipped));
    EXPECT_EQ(SaveLayout::ListToJson(materials.items), SaveLayout::ListToJson(state.materials));
    EXPECT_EQ(equipment.equipments[1], nullptr);
    EXPECT_EQ(equipment.equipments[5], nullptr);
    EXPECT_EQ(SaveStore::Get().QuarantineCount(), 0);
}

}  // namespace
