// The desktop ad stand-in: load delay, failing loads, the reward-then-close order, and that every
// notification arrives from Tick and nowhere else.

#include "platform/ads/DesktopAdProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class DesktopAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdCallbacks cb;
        cb.initialized = [this] { events.push_back("initialized"); };
        cb.loaded = [this](const std::string& id) { events.push_back("loaded:" + id); };
        cb.loadFailed = [this](const std::string& id, const std::string& msg) {
            events.push_back("failed:" + id);
            lastMessage = msg;
        };
        cb.earnedReward = [this](const std::string& id) { events.push_back("reward:" + id); };
        cb.closed = [this](const std::string& id) { events.push_back("closed:" + id); };
        ads.SetCallbacks(cb);
        ads.SetFailLoads(false);
    }

    // Ticks from `from` to `to` in frame steps of 1/60 s.
    void Run(double from, double to) {
        for (double t = from; t <= to + 1e-9; t += 1.0 / 60.0) ads.Tick(t);
    }

    using Events = std::vector<std::string>;
    DesktopAdProvider ads;
    Events events;
    std::string lastMessage;
};

}  // namespace

TEST_F(DesktopAdProviderTest, LoadCompletesAfterTheDelay) {
    ads.Tick(10.0);
    ads.Load("ticket-unit");
    ads.Tick(10.49);
    EXPECT_FALSE(ads.IsLoaded("ticket-unit"));
    EXPECT_TRUE(events.empty());
    ads.Tick(10.5);
    EXPECT_TRUE(ads.IsLoaded("ticket-unit"));
    EXPECT_FALSE(ads.IsLoaded("revive-unit"));
    EXPECT_EQ(events, Events{"loaded:ticket-unit"});
}

TEST_F(DesktopAdProviderTest, LoadBeforeTheFirstTickCountsFromThatTick) {
    ads.Load("ticket-unit");
    ads.Tick(100.0);
    EXPECT_FALSE(ads.IsLoaded("ticket-unit"));
    ads.Tick(100.5);
    EXPECT_TRUE(ads.IsLoaded("ticket-unit"));
}

TEST_F(DesktopAdProviderTest, RewardedAdRewardsThenClosesAfterShowing) {
    ads.SetShowSeconds(3.0);
    ads.Tick(0.0);
    ads.Load("silver-unit");
    ads.Tick(0.5);
    ads.Tick(1.0);
    ASSERT_TRUE(ads.Show("silver-unit"));
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.ShowingUnit(), "silver-unit");
    EXPECT_FALSE(ads.IsLoaded("silver-unit"));  // used up by showing
    EXPECT_DOUBLE_EQ(ads.ShowRemaining(), 3.0);

    events.clear();
    ads.Tick(2.5);
    EXPECT_DOUBLE_EQ(ads.ShowRemaining(), 1.5);
    EXPECT_TRUE(events.empty());
    ads.Tick(4.0);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.ShowRemaining(), 0.0);
    EXPECT_EQ(events, (Events{"reward:silver-unit", "closed:silver-unit"}));
}

TEST_F(DesktopAdProviderTest, InterstitialAndDismissedAdsCloseWithoutReward) {
    ads.Tick(0.0);
    ads.Load("interstitial-unit", AdFormat::Interstitial);
    ads.Load("revive-unit");
    Run(0.0, 1.0);
    events.clear();

    ASSERT_TRUE(ads.Show("interstitial-unit"));
    EXPECT_FALSE(ads.Show("revive-unit"));  // one ad on screen at a time
    Run(1.0, 5.0);
    EXPECT_EQ(events, Events{"closed:interstitial-unit"});

    events.clear();
    ASSERT_TRUE(ads.Show("revive-unit"));
    ads.Dismiss();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(events.empty());  // even a dismissal is reported from Tick only
    Run(5.0, 10.0);
    EXPECT_EQ(events, Events{"closed:revive-unit"});
}

TEST_F(DesktopAdProviderTest, FailingLoadsReportLoadFailed) {
    ads.SetFailLoads(true);
    ads.Tick(0.0);
    ads.Load("plusdia-unit");
    ads.Load("");  // a unit id that was never configured fails even when loads succeed
    Run(0.0, 1.0);
    EXPECT_FALSE(ads.IsLoaded("plusdia-unit"));
    EXPECT_FALSE(ads.Show("plusdia-unit"));
    EXPECT_EQ(events, (Events{"failed:plusdia-unit", "failed:"}));
    EXPECT_FALSE(lastMessage.empty());

    setenv("ARROWSTORM_ADS_FAIL", "1", 1);
    EXPECT_TRUE(DesktopAdProvider().FailLoads());
    unsetenv("ARROWSTORM_ADS_FAIL");
    EXPECT_FALSE(DesktopAdProvider().FailLoads());
}

TEST_F(DesktopAdProviderTest, NotificationsArriveOnlyFromTick) {
    ads.Initialize();
    EXPECT_TRUE(events.empty());
    ads.Tick(0.0);
    EXPECT_EQ(events, Events{"initialized"});
    ads.Tick(0.0);
    EXPECT_EQ(events.size(), 1u);  // delivered once
}

// What the game does: request a new ad from the close handler. The new load starts at once but reports on a
// later tick, after its own delay.
TEST_F(DesktopAdProviderTest, CloseHandlerCanLoadTheNextAd) {
    AdCallbacks cb;
    cb.closed = [this](const std::string& id) {
        events.push_back("closed:" + id);
        ads.Load(id);
    };
    cb.loaded = [this](const std::string& id) { events.push_back("loaded:" + id); };
    cb.earnedReward = [this](const std::string& id) { events.push_back("reward:" + id); };
    ads.SetCallbacks(cb);

    ads.Tick(0.0);
    ads.Load("ticket-unit");
    ads.Tick(0.5);
    ASSERT_TRUE(ads.Show("ticket-unit"));
    ads.Tick(3.5);
    EXPECT_EQ(events, (Events{"loaded:ticket-unit", "reward:ticket-unit", "closed:ticket-unit"}));
    EXPECT_FALSE(ads.IsLoaded("ticket-unit"));
    ads.Tick(4.0);
    EXPECT_TRUE(ads.IsLoaded("ticket-unit"));
    EXPECT_EQ(events.back(), "loaded:ticket-unit");
}
