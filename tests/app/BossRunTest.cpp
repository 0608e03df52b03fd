// The boss fights through the program itself: --headless --autopilot --from 600 --god --kit 4 goes
// straight to the boss stage of a dungeon, and the autopilot kills the dungeon's own boss, which reaches
// phase 3 and fires. Dungeons 3 and 4 take minutes of wall time (their bosses hold millions of health
// against this kit); scripts/boss-runs.sh plays all five.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {
nlohmann::json PlayBossRun(const std::string& dir, int dungeon) {
    AppOptions o;
    o.headless = true;
    o.autopilot = true;
    o.seed = 1;
    o.dungeon = dungeon;
    o.fromSeconds = 600;
    o.god = true;
    o.kitRank = 4;
    o.saveDir = dir;
    o.reportFile = dir + "/report.json";
    {
        GameApp app(o);
        EXPECT_EQ(app.Run(), 0);
    }
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

class BossRunTest : public ::testing::TestWithParam<int> {};

TEST_P(BossRunTest, TheAutopilotKillsTheDungeonsBossThroughAllItsPhases) {
    static const char* kBosses[] = {"DemonBoss", "MagicianBoss", "MissileBoss", "StoneBoss", "ThunderBoss"};
    const int d = GetParam();
    const TempDir folder("arrowstorm-boss");
    const nlohmann::json r = PlayBossRun(folder.path(), d);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["result"], "clear");
    ASSERT_TRUE(r["boss"].is_object());
    EXPECT_EQ(r["boss"]["name"], kBosses[d]);
    EXPECT_TRUE(r["boss"]["killed"].get<bool>());
    EXPECT_EQ(r["boss"]["highestPhase"], 3);
    EXPECT_GT(r["boss"]["shots"].get<int>(), 0);
    EXPECT_GT(r["boss"]["seconds"].get<float>(), 0.0f);
    EXPECT_GE(r["enemyShots"].get<int>(), r["boss"]["shots"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Dungeons, BossRunTest, ::testing::Values(0, 1, 2));
