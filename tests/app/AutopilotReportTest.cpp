// The autopilot's report from the run it watched: what it counts must be what the run showed.

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "run/monsters/AroundSpawner.h"
#include "support/RunFixture.h"

namespace {

class AutopilotReportTest : public RunFixture {};

// A balance run with a strong kit in an easy dungeon ended in death and reported 0 kills: the run keeps no
// kill record for a dungeon that is too low, and the report read the emptied counter after the end.
TEST_F(AutopilotReportTest, KillsOfARunThatEndsInDeathInATooLowDungeon) {
    Mapset easy = TestMap();
    easy.isRightDPS = false;
    StageController* stage = MakeStage(easy);
    auto* spawner = GameObject::Create("AroundSpawner")->AddComponent<AroundSpawner>();
    stage->aroundSpawner = spawner;
    MakePlayer();
    Run(kRunFrame);
    AppOptions options;
    Autopilot autopilot(options);
    spawner->killCount = 37;
    autopilot.AfterFrame(1.0);
    stage->FailStage();
    for (int i = 0; i < 10; ++i) {
        Step();
        autopilot.AfterFrame(1.0);
    }
    EXPECT_EQ(stage->killString, "학살 : 37");
    EXPECT_EQ(autopilot.Report()["kills"], 37);
    EXPECT_EQ(autopilot.Report()["result"], "fail");
    Time::SetTimeScale(1.0f);
}

}  // namespace
