// Whole runs through the program itself: headless, autopiloted, on a fresh save folder.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "equipment/SaveKeys.h"
#include "platform/store/SaveStore.h"
#include "support/ShippedRunItems.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {
nlohmann::json PlayRun(const std::string& saveDir, uint32_t seed, int dungeon = 0, std::vector<int> runes = {},
                       double frameDelayMs = 0, float fromSeconds = 0) {
    AppOptions o;
    o.frameDelayMs = frameDelayMs;
    o.fromSeconds = fromSeconds;
    o.headless = true;
    o.autopilot = true;
    o.seed = seed;
    o.dungeon = dungeon;
    o.runes = std::move(runes);
    o.saveDir = saveDir;
    o.reportFile = saveDir + "/report.json";
    {
        GameApp app(o);
        EXPECT_EQ(app.Run(), 0);
    }
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in, nullptr, false);
}
// What the clocks measured (frame costs, start-up) differs from one start to the next; the run does not.
void DropTimings(nlohmann::json& report) {
    report.erase("frameMs");
    report.erase("startUpMs");
}
}  // namespace

TEST(AutopilotRunTest, ARunEndsAndTheSaveHoldsWhatTheReportSays) {
    const TempDir folder("arrowstorm-e2e");
    const std::string& dir = folder.path();
    const nlohmann::json report = PlayRun(dir, 7);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_NE(report["result"], "unfinished");
    const float survived = report["survivalSeconds"].get<float>();
    EXPECT_GT(survived, 0.0f);

    ASSERT_TRUE(report["runEnded"].get<bool>()) << "the newbie kit is not meant to outlast the boss stage";
    ASSERT_TRUE(SaveStore::Get().Open(dir));
    const int record = SaveKeys::LoadDungeonRecord(0);
    if (report["result"] == "clear") {
        EXPECT_EQ(record, 600);
    } else if (survived > 600.0f) {
        EXPECT_EQ(record, 599);  // boss reached, not beaten
    } else {
        EXPECT_EQ(record, static_cast<int>(survived));
    }
    EXPECT_EQ(SaveKeys::LoadMonsterKillCount(), report["kills"].get<int>());
    // A new player starts with no gold: what the save holds is what the run paid at its end plus what the
    // boxes and coins on the way paid at once.
    const auto player = SaveStore::Get().LoadJson("playerData", "Data/playerData.es3");
    ASSERT_TRUE(player.has_value());
    EXPECT_NEAR((*player)["money"].get<float>(), report["gold"].get<float>() + report["goldFound"].get<float>(), 0.5f);
    EXPECT_NEAR((*player)["diamond"].get<float>(), report["diamonds"].get<float>(), 0.5f);
    // The newbie kit was handed out on the first start, once.
    EXPECT_TRUE(SaveStore::Get().KeyExists("FirstLogin"));
    EXPECT_TRUE(SaveStore::Get().KeyExists("Repair3"));
    SaveStore::Get().Close();
}

TEST(AutopilotRunTest, TheSameSeedPlaysTheSameRun) {
    const TempDir a("arrowstorm-e2e");
    const TempDir b("arrowstorm-e2e");
    nlohmann::json first = PlayRun(a.path(), 99);
    nlohmann::json second = PlayRun(b.path(), 99);
    ASSERT_FALSE(first.is_discarded());
    ASSERT_FALSE(second.is_discarded());
    DropTimings(first);
    DropTimings(second);
    EXPECT_EQ(first, second);
}

// As on a loaded machine: every frame takes far longer on the wall clock; the run is the same (its frame
// costs aside). The clock starts at 420 s so that the slow run stays short.
TEST(AutopilotRunTest, TheSameSeedPlaysTheSameRunWhateverTheMachinesSpeed) {
    const TempDir a("arrowstorm-e2e");
    const TempDir b("arrowstorm-e2e");
    nlohmann::json quick = PlayRun(a.path(), 3, 0, {}, 0, 420);
    nlohmann::json slow = PlayRun(b.path(), 3, 0, {}, 0.25, 420);
    ASSERT_FALSE(quick.is_discarded());
    ASSERT_FALSE(slow.is_discarded());
    ASSERT_NE(quick["result"], "unfinished");
    DropTimings(quick);
    DropTimings(slow);
    EXPECT_EQ(quick, slow);
}

// The run's random stream used to go on from whatever the program drew before it (on a fresh save, the
// newbie kit's rolls), so the same seed played a different run on a fresh and on a used save folder. Each
// run seeds its own stream from the seed and the dungeon: the run is a function of those and the equipped
// set, which is the same kit on both starts here.
TEST(AutopilotRunTest, TheSameSeedPlaysTheSameRunOnAFreshAndOnAUsedSave) {
    const TempDir folder("arrowstorm-e2e");
    nlohmann::json fresh = PlayRun(folder.path(), 5);
    nlohmann::json used = PlayRun(folder.path(), 5);
    ASSERT_FALSE(fresh.is_discarded());
    ASSERT_FALSE(used.is_discarded());
    DropTimings(fresh);
    DropTimings(used);
    EXPECT_EQ(fresh, used);
}

TEST(AutopilotRunTest, TheSameSeedPlaysTheSameRunWithAbilities) {
    const TempDir a("arrowstorm-e2e");
    const TempDir b("arrowstorm-e2e");
    const std::vector<int> runes = {6, 8, 16, 20, 24};
    nlohmann::json first = PlayRun(a.path(), 5, 0, runes);
    nlohmann::json second = PlayRun(b.path(), 5, 0, runes);
    ASSERT_FALSE(first.is_discarded());
    DropTimings(first);
    DropTimings(second);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first["damageBySource"].contains("arrows"));
    EXPECT_TRUE(first.contains("trades"));
}

// Every ability rune, held from the start of a run of dungeon 0 with seed 1, shows in the report what it
// did: a figure of its own above zero (damage, activations, health restored, dodges, ...).
class EveryAbilityRuneActs : public ::testing::TestWithParam<int> {};

TEST_P(EveryAbilityRuneActs, InARunOfTheFirstDungeon) {
    const int id = GetParam();
    const TempDir folder("arrowstorm-e2e");
    const nlohmann::json report = PlayRun(folder.path(), 1, 0, {id});
    ASSERT_FALSE(report.is_discarded());
    const std::string key = std::to_string(id);
    ASSERT_TRUE(report["abilities"].contains(key)) << report["abilities"].dump();
    const nlohmann::json& a = report["abilities"][key];
    EXPECT_GE(a["maxCopies"].get<int>(), 1);
    double best = 0;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (it.key() != "copies" && it.key() != "maxCopies" && it.value().is_number())
            best = std::max(best, it.value().get<double>());
    EXPECT_GT(best, 0.0) << a.dump();
}

INSTANTIATE_TEST_SUITE_P(Runes, EveryAbilityRuneActs, ::testing::ValuesIn(ShippedRunItems::Read().abilityIds));

// The report gives the frames on both clocks, each with its worst frame's number, and the start-up.
TEST(AutopilotRunTest, TheReportGivesTheFramesAndTheStartUpOnTheWallAndOnTheCpuClock) {
    const TempDir folder("arrowstorm-e2e");
    const nlohmann::json report = PlayRun(folder.path(), 4, 0, {}, 0, 560);
    ASSERT_FALSE(report.is_discarded());
    const int frames = report["frames"].get<int>();
    for (const char* clock : {"wall", "cpu"}) {
        const nlohmann::json& f = report["frameMs"][clock];
        EXPECT_GT(f["max"].get<double>(), 0.0) << clock;
        EXPECT_LE(f["median"].get<double>(), f["p99"].get<double>()) << clock;
        EXPECT_LE(f["p99"].get<double>(), f["max"].get<double>()) << clock;
        EXPECT_GE(f["maxFrame"].get<int>(), 1) << clock;
        EXPECT_LE(f["maxFrame"].get<int>(), frames) << clock;
        EXPECT_GT(report["startUpMs"][clock].get<double>(), 0.0) << clock;
    }
}
