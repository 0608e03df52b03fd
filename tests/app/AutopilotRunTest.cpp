// Whole runs through the program itself: headless, autopiloted, on a fresh save folder.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "equipment/SaveKeys.h"
#include "platform/store/SaveStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

namespace {
nlohmann::json PlayRun(const std::string& saveDir, uint32_t seed, int dungeon = 0) {
    AppOptions o;
    o.headless = true;
    o.autopilot = true;
    o.seed = seed;
    o.dungeon = dungeon;
    o.saveDir = saveDir;
    o.reportFile = saveDir + "/report.json";
    {
        GameApp app(o);
        EXPECT_EQ(app.Run(), 0);
    }
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in, nullptr, false);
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
    first.erase("frameMs");
    second.erase("frameMs");
    EXPECT_EQ(first, second);
}
