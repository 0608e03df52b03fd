// The sandbox's crowd: the game's monsters pressing in on the character, with nothing to warn about in the
// log (its shooting kinds would ask the pool for enemy fire the demo never registers).

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "screens/CrowdDemo.h"
#include "support/RunFixture.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>

namespace {

class CrowdDemoTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        LogDebug("crowd demo test");  // the default logger exists from here
        sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        sink->set_level(spdlog::level::warn);
        spdlog::default_logger()->sinks().push_back(sink);
    }
    void TearDown() override {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
        RunFixture::TearDown();
    }
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

TEST_F(CrowdDemoTest, TheCrowdChasesForSecondsWithoutAWarning) {
    CrowdDemoOptions options;
    options.monsters = 60;
    CrowdDemo* demo = CrowdDemo::Build(options);
    ASSERT_TRUE(demo);
    StepSeconds(8.0);  // long enough for every kind to be in reach and attack
    EXPECT_GT(demo->ArrowsInFlight(), 0);
    EXPECT_EQ(sink->last_formatted(), std::vector<std::string>{});
}

}  // namespace
