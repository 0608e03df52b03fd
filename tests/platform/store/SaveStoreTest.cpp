// The save store: typed values, key spaces, JSON records, durability across a killed process, and what
// happens to files that are not ours or are damaged.

#include "platform/store/SaveStore.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        logdetail::EnsureLogger();  // the game's logger must exist before we attach to it
        sink_->set_pattern("%v");
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    bool Contains(std::string_view text) const {
        for (const std::string& line : sink_->last_formatted())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// Runs SQL on a database file behind the store's back (to damage or inspect it).
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

std::vector<fs::path> MovedAside(const TempDir& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        std::string name = e.path().filename().string();
        if (name.rfind("arrowstorm.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir.path())); }
    void TearDown() override { store.Close(); }
    void Reopen() {
        store.Close();
        ASSERT_TRUE(store.Open(dir.path()));
    }

    TempDir dir{"arrowstorm-save"};
    SaveStore& store = SaveStore::Get();
};

}  // namespace

// [SECTION] Values

TEST_F(SaveStoreTest, EveryKindReadsBackExactlyAfterReopening) {
    const float floats[] = {0.1f,
                            -0.0f,
                            123456.789f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const uint64_t u64s[] = {0, 1, 1ull << 63, std::numeric_limits<uint64_t>::max()};
    const std::string texts[] = {"", "티켓이 부족합니다", std::string("a\0b", 3), "-8592232996854775808"};

    for (size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(store.Save("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(u64s); ++i) ASSERT_TRUE(store.Save("u" + std::to_string(i), u64s[i]));
    for (size_t i = 0; i < std::size(texts); ++i)
        ASSERT_TRUE(store.Save("t" + std::to_string(i), std::string_view(texts[i])));
    ASSERT_TRUE(store.Save("yes", true));
    ASSERT_TRUE(store.Save("no", false));
    ASSERT_TRUE(store.Save("min", std::numeric_limits<int32_t>::min()));
    ASSERT_TRUE(store.Save("max", std::numeric_limits<int32_t>::max()));
    Reopen();

    for (size_t i = 0; i < std::size(floats); ++i) {
        auto f = store.LoadFloat("f" + std::to_string(i));
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(Bits(*f), Bits(floats[i])) << "float #" << i;  // bit-exact: sign of zero and NaN included
    }
    for (size_t i = 0; i < std::size(u64s); ++i) EXPECT_EQ(store.LoadUInt64("u" + std::to_string(i), 7), u64s[i]);
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(store.LoadTextOr("t" + std::to_string(i), "?"), texts[i]);
    EXPECT_TRUE(store.LoadBool("yes", false));
    EXPECT_FALSE(store.LoadBool("no", true));
    EXPECT_EQ(store.LoadInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.LoadInt("max", 0), std::numeric_limits<int32_t>::max());
}

TEST_F(SaveStoreTest, SaveReplacesTheValueAndItsKind) {
    ASSERT_TRUE(store.Save("TicketAmount", 30));
    ASSERT_TRUE(store.Save("TicketAmount", -3));
    EXPECT_EQ(store.LoadInt("TicketAmount", 0), -3);
    ASSERT_TRUE(store.Save("TicketAmount", "thirty"));
    EXPECT_EQ(store.KindOf("TicketAmount"), SaveStore::Kind::Text);
    EXPECT_EQ(store.LoadTextOr("TicketAmount", ""), "thirty");
}

TEST_F(SaveStoreTest, AbsentKeyGivesTheDefaultOrNothing) {
    LogCapture log;
    EXPECT_EQ(store.LoadInt("DungeonRecordReward0", 60), 60);
    EXPECT_TRUE(store.LoadBool("bgmOn", true));
    EXPECT_EQ(store.LoadFloat("BGMSound", -5.5f), -5.5f);
    EXPECT_EQ(store.LoadUInt64("lastsilverAds", 9), 9u);
    EXPECT_EQ(store.LoadTextOr("rechargeStartTime", "none"), "none");
    EXPECT_FALSE(log.Contains("Failed"));  // absence is normal for a load with a default

    EXPECT_FALSE(store.LoadInt("TicketAmount").has_value());
    EXPECT_FALSE(store.LoadJson("playerData", "Data/playerData.es3").has_value());
    EXPECT_FALSE(store.KindOf("TicketAmount").has_value());
    EXPECT_TRUE(log.Contains("Load Failed (no such key \"TicketAmount\" in the default file)"));
}

TEST_F(SaveStoreTest, LoadOfAnotherKindIsRefused) {
    LogCapture log;
    ASSERT_TRUE(store.Save("FreeRevive", 3));
    EXPECT_EQ(store.LoadFloat("FreeRevive", 1.5f), 1.5f);
    EXPECT_FALSE(store.LoadBool("FreeRevive", false));
    EXPECT_FALSE(store.LoadUInt64("FreeRevive").has_value());
    EXPECT_FALSE(store.LoadText("FreeRevive").has_value());
    EXPECT_FALSE(store.LoadJson("FreeRevive").has_value());
    EXPECT_EQ(store.LoadInt("FreeRevive", 0), 3);  // the value itself is untouched
    EXPECT_TRUE(log.Contains("Load Failed (key \"FreeRevive\" in the default file holds int, not float)"));
}

// [SECTION] Files and keys

TEST_F(SaveStoreTest, FilesAreSeparateCaseSensitiveKeySpaces) {
    const std::string inven = "Data/equipment_Inven.es3";
    ASSERT_TRUE(store.Save("gold", 1));
    ASSERT_TRUE(store.Save("Gold", 2));
    ASSERT_TRUE(store.Save("gold", 3, inven));
    ASSERT_TRUE(store.Save("other", 4, inven));

    EXPECT_EQ(store.LoadInt("gold", 0), 1);
    EXPECT_EQ(store.LoadInt("Gold", 0), 2);
    EXPECT_EQ(store.LoadInt("gold", 0, inven), 3);
    EXPECT_FALSE(store.KeyExists("GOLD"));
    EXPECT_FALSE(store.KeyExists("other"));
    EXPECT_TRUE(store.KeyExists("other", inven));
    EXPECT_FALSE(store.KeyExists("gold", "Data/material_Inven.es3"));
    EXPECT_TRUE(store.FileExists(inven));
    EXPECT_TRUE(store.FileExists(""));  // the default file holds keys too
    EXPECT_FALSE(store.FileExists("Data/material_Inven.es3"));

    ASSERT_TRUE(store.DeleteKey("gold", inven));
    EXPECT_FALSE(store.KeyExists("gold", inven));
    EXPECT_TRUE(store.KeyExists("gold"));  // same key in the default file survives
    EXPECT_TRUE(store.FileExists(inven));  // still holds "other"

    ASSERT_TRUE(store.DeleteFile(inven));
    EXPECT_FALSE(store.FileExists(inven));
    EXPECT_FALSE(store.KeyExists("other", inven));
    EXPECT_EQ(store.LoadInt("gold", 0), 1);

    EXPECT_TRUE(store.DeleteKey("RepairItem"));  // deleting what is not there is not a failure
    ASSERT_TRUE(store.DeleteKey("gold"));
    ASSERT_TRUE(store.DeleteKey("Gold"));
    EXPECT_FALSE(store.FileExists(""));
}

TEST_F(SaveStoreTest, KeysThatLookLikeSqlAreJustKeys) {
    const std::string key = "x'); DROP TABLE entries; --";
    ASSERT_TRUE(store.Save(key, 5, "Data/'\"file"));
    ASSERT_TRUE(store.Save("kept", 6));
    EXPECT_EQ(store.LoadInt(key, 0, "Data/'\"file"), 5);
    EXPECT_EQ(store.LoadInt("kept", 0), 6);
}

// [SECTION] JSON records and lists

TEST_F(SaveStoreTest, RecordsKeepPropertyOrderAndListsKeepNulls) {
    ordered_json weapon = {{"armorType", 2},
                           {"stats", {{"0", 15.5}, {"15", 0.1f}}},
                           {"specialSkills", {10001, 21003}},
                           {"usedMoney", 1234.567f},
                           {"item_Name", "강철 활"},
                           {"num", 1}};
    ordered_json scroll = {{"isStatus", false}, {"id", 2}, {"item_Name", "무기 강화 주문서"}, {"num", 12}};
    ordered_json slots = ordered_json::array({nullptr, nullptr, weapon, nullptr, nullptr, nullptr});
    ordered_json mixed = ordered_json::array({{{"kind", "Equipment"}, {"data", weapon}},
                                              {{"kind", "Material_Item"}, {"data", scroll}}});
    ordered_json player = {{"userName", ""}, {"level", 1}, {"money", 0.1f}, {"diamond", 16777217.0f}};
    ASSERT_TRUE(store.Save("equipedData", slots, "Data/equipment_Inven.es3"));
    ASSERT_TRUE(store.Save("materialSlots", mixed, "Data/material_Inven.es3"));
    ASSERT_TRUE(store.Save("playerData", player, "Data/playerData.es3"));
    Reopen();

    auto s = store.LoadJson("equipedData", "Data/equipment_Inven.es3");
    ASSERT_TRUE(s && s->is_array());
    ASSERT_EQ(s->size(), 6u);
    EXPECT_TRUE((*s)[0].is_null());
    EXPECT_TRUE((*s)[5].is_null());
    EXPECT_EQ((*s)[2], weapon);

    auto m = store.LoadJson("materialSlots", "Data/material_Inven.es3");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->dump(), mixed.dump());  // same text means same property order everywhere

    auto p = store.LoadJson("playerData", "Data/playerData.es3");
    ASSERT_TRUE(p.has_value());
    std::vector<std::string> order;
    for (const auto& item : p->items()) order.push_back(item.key());
    EXPECT_EQ(order, (std::vector<std::string>{"userName", "level", "money", "diamond"}));
    EXPECT_EQ(Bits(static_cast<float>((*p)["money"].get<double>())), Bits(0.1f));
}

TEST_F(SaveStoreTest, DamagedRowsGiveDefaultsAndCanBeMovedAside) {
    ASSERT_TRUE(store.Save("playerData", ordered_json{{"level", 1}}, "Data/playerData.es3"));
    ASSERT_TRUE(store.Save("DiaUsedCount", 10));
    store.Close();
    RawExec(dir.db(),
            "UPDATE entries SET value = '{\"level\": 1, \"mon' WHERE key = 'playerData';"
            "UPDATE entries SET value = 'ten' WHERE key = 'DiaUsedCount';");
    ASSERT_TRUE(store.Open(dir.path()));

    EXPECT_EQ(store.LoadInt("DiaUsedCount", 0), 0);
    EXPECT_FALSE(store.LoadJson("playerData", "Data/playerData.es3").has_value());
    EXPECT_EQ(store.LoadRaw("playerData", "Data/playerData.es3"), "{\"level\": 1, \"mon");

    EXPECT_FALSE(store.MoveAside("absent", "Data/playerData.es3", "test"));
    EXPECT_EQ(store.QuarantineCount(), 0);
    ASSERT_TRUE(store.MoveAside("playerData", "Data/playerData.es3", "does not parse"));
    EXPECT_FALSE(store.KeyExists("playerData", "Data/playerData.es3"));
    Reopen();
    EXPECT_EQ(store.QuarantineCount(), 1);
}

// [SECTION] Durability

class SaveStoreKillTest : public ::testing::TestWithParam<bool> {};

// A child process saves and dies the instant Save returns (a clean _exit, or SIGKILL with the background
// checkpointer still running); the parent must find the value.
TEST_P(SaveStoreKillTest, ValueSurvivesTheProcessDyingRightAfterSave) {
    const bool kill = GetParam();
    TempDir dir{"arrowstorm-save"};
    SaveStore::Get().Close();
    ordered_json record = {{"userName", "궁수"}, {"money", 99999.5f}};

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SaveStore& s = SaveStore::Get();
        if (!s.Open(dir.path())) _exit(3);
        for (int i = 0; i < 200; ++i) s.Save("filler" + std::to_string(i), i);
        if (!s.Save("playerData", record, "Data/playerData.es3") || !s.Save("TicketAmount", 17)) _exit(4);
        if (kill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (kill) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_TRUE(fs::exists(dir.db() + "-wal"));  // not closed, so reopening must recover from the WAL
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }

    SaveStore& s = SaveStore::Get();
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.LoadInt("TicketAmount", 0), 17);
    EXPECT_EQ(s.LoadJson("playerData", "Data/playerData.es3"), record);
    EXPECT_EQ(s.LoadInt("filler199", 0), 199);
    s.Close();
}

INSTANTIATE_TEST_SUITE_P(ExitAndKill, SaveStoreKillTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SIGKILL" : "Exit"; });

TEST_F(SaveStoreTest, BackgroundCheckpointCopiesTheWalWithoutClose) {
    const std::string blob(4000, 'x');
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(store.Save("blob" + std::to_string(i), std::string_view(blob)));
    // Nothing on the main thread checkpoints here; the database file only grows if the background one ran.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::file_size(dir.db()) < 1'000'000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(fs::file_size(dir.db()), 1'000'000u);

    store.Checkpoint();
    EXPECT_EQ(fs::file_size(dir.db() + "-wal"), 0u);  // a full checkpoint leaves the WAL empty
}

// [SECTION] Files that are not ours, damaged files, unusable folders

struct BadFileCase {
    const char* name;
    void (*make)(const TempDir& dir);
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

void MakeGarbage(const TempDir& dir) {
    std::ofstream(dir.db(), std::ios::binary) << std::string(8192, 'G');
}
void MakeForeign(const TempDir& dir) { RawExec(dir.db(), "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('x');"); }
void MakeOurs(const TempDir& dir) {
    SaveStore& s = SaveStore::Get();
    ASSERT_TRUE(s.Open(dir.path()));
    const std::string filler(300, 'f');
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(s.Save("old" + std::to_string(i), std::string_view(filler)));
    s.Close();
}
void MakeOtherAppId(const TempDir& dir) {
    MakeOurs(dir);
    RawExec(dir.db(), "PRAGMA application_id = 123;");
}
void MakeNewerFormat(const TempDir& dir) {
    MakeOurs(dir);
    RawExec(dir.db(), "PRAGMA user_version = 2;");
}
void MakeDamagedPages(const TempDir& dir) {
    MakeOurs(dir);
    std::fstream f(dir.db(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 * 3);
    f << std::string(4096 * 4, '\xAB');
}
void MakeWrongTables(const TempDir& dir) {
    MakeOurs(dir);
    RawExec(dir.db(), "ALTER TABLE entries RENAME COLUMN value TO payload;");
}

class SaveStoreBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SaveStoreBadFileTest, IsMovedAsideAndAFreshStoreIsUsed) {
    TempDir dir{"arrowstorm-save"};
    SaveStore& s = SaveStore::Get();
    s.Close();
    GetParam().make(dir);
    const uintmax_t badSize = fs::file_size(dir.db());

    LogCapture log;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.Path(), dir.db());
    EXPECT_FALSE(s.KeyExists("old0"));
    ASSERT_TRUE(s.Save("FirstLogin", true));
    EXPECT_TRUE(s.LoadBool("FirstLogin", false));

    auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), badSize);  // kept whole for inspection
    EXPECT_TRUE(log.Contains("was moved to " + moved[0].string()));
    s.Close();

    // A fresh store on the next start: the new file is accepted as ours.
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.LoadBool("FirstLogin", false));
    EXPECT_EQ(MovedAside(dir).size(), 1u);
    s.Close();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveStoreBadFileTest,
                         ::testing::Values(BadFileCase{"NotADatabase", MakeGarbage},
                                           BadFileCase{"ForeignDatabase", MakeForeign},
                                           BadFileCase{"OtherApplicationId", MakeOtherAppId},
                                           BadFileCase{"NewerFormat", MakeNewerFormat},
                                           BadFileCase{"DamagedPages", MakeDamagedPages},
                                           BadFileCase{"WrongTableLayout", MakeWrongTables}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program's WAL database whose last rows are still only in its WAL (it was killed): moving it aside
// must neither write to it nor lose those rows.
TEST(SaveStoreFolderTest, ForeignDatabaseIsMovedUntouchedWithItsWal) {
    TempDir dir{"arrowstorm-save"};
    SaveStore& s = SaveStore::Get();
    s.Close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(dir.db().c_str(), &db);
        int rc = sqlite3_exec(db,
                              "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                              "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('a'), ('b'), ('c');",
                              nullptr, nullptr, nullptr);
        _exit(rc == SQLITE_OK ? 0 : 1);  // no close, so no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const uintmax_t dbSize = fs::file_size(dir.db());
    ASSERT_GT(fs::file_size(dir.db() + "-wal"), 0u);

    ASSERT_TRUE(s.Open(dir.path()));
    s.Close();
    auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), dbSize);  // nothing was checkpointed into it
    EXPECT_TRUE(fs::exists(moved[0].string() + "-wal"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(moved[0].c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM users", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SaveStoreFolderTest, EmptyFileIsTakenAsNewNotMovedAside) {
    TempDir dir{"arrowstorm-save"};
    SaveStore& s = SaveStore::Get();
    s.Close();
    std::ofstream(dir.db()).close();
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_TRUE(s.Save("Repair3", true));
    s.Close();
}

TEST(SaveStoreFolderTest, UnusableFolderFailsSoftly) {
    TempDir dir{"arrowstorm-save"};
    SaveStore& s = SaveStore::Get();
    s.Close();
    std::ofstream(dir.path() + "/plain-file").close();

    LogCapture log;
    EXPECT_FALSE(s.Open(dir.path() + "/plain-file/saves"));  // a file where a folder should be
    EXPECT_FALSE(s.IsOpen());
    EXPECT_FALSE(s.Save("DiaUsedCount", 5));
    EXPECT_EQ(s.LoadInt("DiaUsedCount", 42), 42);
    EXPECT_FALSE(s.KeyExists("DiaUsedCount"));
    EXPECT_FALSE(s.DeleteFile("Data/playerData.es3"));
    s.Checkpoint();
    s.Close();
    EXPECT_TRUE(log.Contains("Open Failed ("));
    EXPECT_TRUE(log.Contains("Save Failed (the save store is not open"));
}

TEST(SaveStoreFolderTest, UnopenableDatabaseIsLeftAlone) {
    TempDir dir{"arrowstorm-save"};
    SaveStore& s = SaveStore::Get();
    s.Close();
    fs::create_directory(dir.db());  // something we cannot open, but not a damaged database: never moved
    EXPECT_FALSE(s.Open(dir.path()));
    EXPECT_TRUE(fs::is_directory(dir.db()));
    EXPECT_TRUE(MovedAside(dir).empty());
}

// The disk filling up mid-game: the save reports false and loses nothing. What could not be written waits
// in memory (loads see it, later saves join it so the save never holds a newer change without an older
// one) and is written once there is room again. Earlier values stay.
TEST(SaveStoreFolderTest, AFullDiskKeepsTheChangesAndSavesThemWhenThereIsRoom) {
    TempDir dir{"arrowstorm-save"};
    SaveStore::Get().Close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SaveStore& s = SaveStore::Get();
        if (!s.Open(dir.path()) || !s.Save("before", 1)) _exit(3);
        signal(SIGXFSZ, SIG_IGN);  // writes past the limit then fail with EFBIG instead of killing us
        rlimit limit{256 * 1024, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        const std::string big(1 << 20, 'b');
        if (s.Save("big", std::string_view(big))) _exit(5);
        if (s.LoadInt("before", 0) != 1) _exit(6);
        if (s.Save("after", 2)) _exit(7);  // waits with "big"
        if (!s.HasUnsaved() || s.UnsavedCount() != 2) _exit(8);
        if (s.LoadTextOr("big", "") != big || s.LoadInt("after", 0) != 2) _exit(9);
        if (s.Retry()) _exit(10);
        limit.rlim_cur = RLIM_INFINITY;  // room again
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        if (!s.Retry() || s.HasUnsaved()) _exit(12);
        _exit(0);  // no Close: what Retry reported saved must be on disk
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    SaveStore& s = SaveStore::Get();
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.LoadInt("before", 0), 1);
    EXPECT_EQ(s.LoadInt("after", 0), 2);
    EXPECT_EQ(s.LoadTextOr("big", "").size(), size_t{1} << 20);
    s.Close();
}

// Several changes that belong together land together: killed before the batch ends, none of them is in
// the save; once it has ended, all are.
TEST(SaveStoreFolderTest, ABatchIsOneCommitAllOrNothing) {
    for (const bool endBatch : {false, true}) {
        SCOPED_TRACE(endBatch ? "ended" : "killed inside");
        TempDir dir{"arrowstorm-save"};
        SaveStore::Get().Close();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SaveStore& s = SaveStore::Get();
            if (!s.Open(dir.path()) || !s.Save("gold", 10)) _exit(3);
            {
                SaveStore::Batch batch;
                if (!s.Save("gold", 500) || !s.Save("record", 321) || !s.Save("kills", 77)) _exit(4);
                if (!s.DeleteKey("old") || s.LoadInt("gold", 0) != 500 || s.HasUnsaved()) _exit(5);
                if (!endBatch) raise(SIGKILL);
                if (!batch.Commit()) _exit(6);
            }
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
        SaveStore& s = SaveStore::Get();
        ASSERT_TRUE(s.Open(dir.path()));
        EXPECT_EQ(s.LoadInt("gold", 0), endBatch ? 500 : 10);
        EXPECT_EQ(s.KeyExists("record"), endBatch);
        EXPECT_EQ(s.KeyExists("kills"), endBatch);
        s.Close();
    }
}

TEST_F(SaveStoreTest, ChangesThatFailedWaitInOrderAndLandTogether) {
    SaveStore& s = SaveStore::Get();
    ASSERT_TRUE(s.Save("a", 1));
    ASSERT_TRUE(s.Save("doomed", 1, "Data/x.es3"));
    s.SimulateFullDiskAfter(0);
    EXPECT_FALSE(s.Save("a", 2));
    EXPECT_FALSE(s.DeleteFile("Data/x.es3"));
    EXPECT_FALSE(s.Save("b", std::string_view("text")));
    EXPECT_EQ(s.UnsavedCount(), 3);
    // Loads see the kept changes: the new value, the deleted file, the new key.
    EXPECT_EQ(s.LoadInt("a", 0), 2);
    EXPECT_FALSE(s.KeyExists("doomed", "Data/x.es3"));
    EXPECT_FALSE(s.FileExists("Data/x.es3"));
    EXPECT_EQ(s.LoadTextOr("b", ""), "text");
    EXPECT_EQ(s.KindOf("b"), SaveStore::Kind::Text);
    EXPECT_EQ(s.LoadFloat("a", 9.0f), 9.0f) << "a kept int is still an int";
    // A later value of a kept key replaces it in the queue.
    EXPECT_FALSE(s.Save("a", 3));
    EXPECT_EQ(s.UnsavedCount(), 3);
    EXPECT_FALSE(s.Retry());

    s.SimulateFullDiskAfter(-1);
    EXPECT_TRUE(s.Retry());
    EXPECT_FALSE(s.HasUnsaved());
    Reopen();
    EXPECT_EQ(s.LoadInt("a", 0), 3);
    EXPECT_FALSE(s.FileExists("Data/x.es3"));
    EXPECT_EQ(s.LoadTextOr("b", ""), "text");
}

// A save folder that cannot be written (its owner made it read-only, a read-only medium) used to be
// opened as writable, and then every save failed one by one. It is found at Open: the progress is read,
// the session keeps its changes in memory, and that is said once.
TEST(SaveStoreFolderTest, AReadOnlyFolderWithASaveIsReadAndSaidOnce) {
    TempDir dir{"arrowstorm-save"};
    SaveStore& s = SaveStore::Get();
    s.Close();
    ASSERT_TRUE(s.Open(dir.path()));
    ASSERT_TRUE(s.Save("DungeonRecord0", 321));
    s.Close();
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Root writes anywhere: play the player, who owns nothing here.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        LogCapture log;
        SaveStore& c = SaveStore::Get();
        if (!c.Open(dir.path())) _exit(3);
        if (!c.IsReadOnly()) _exit(4);
        if (c.LoadInt("DungeonRecord0", 0) != 321) _exit(5);
        for (int i = 0; i < 5; ++i)
            if (c.Save("DungeonRecord0", 400 + i)) _exit(6);
        if (c.LoadInt("DungeonRecord0", 0) != 404) _exit(7);  // the session goes on with its progress
        if (!log.Contains("cannot be written")) _exit(8);
        if (log.Contains("Save Failed")) _exit(9);  // said once, at Open, not once a save
        c.Close();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(dir.db(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.LoadInt("DungeonRecord0", 0), 321);
    s.Close();
}
