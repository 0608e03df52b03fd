// Rewarded and interstitial ads over the ad service: the set-up's requests, the ad-free flag granting at
// once, an ad not yet loaded, the reward only after an ad was watched, closing without the reward, the
// interstitial's odds, one live manager, and the desktop stand-in's overlay.

#include "shell/EconomySeams.h"
#include "economy/GoogleAdsManager.h"
#include "equipment/SaveKeys.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/core/Assets.h"
#include "screens/AdOverlay.h"
#include "shell/AlertManager.h"
#include "support/RunFixture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// An ad service that does only what a test tells it: loads are recorded, and the test decides which ads are
// loaded and delivers the notifications itself.
class FakeAds : public AdProvider {
public:
    void Initialize() override { ++initializeCalls; }
    // A request takes the unit out of `loaded`, as a fresh load replaces the old ad. A test
    // therefore has to insert a unit after the set-up's requests have run, or the set-up would
    // remove it again.
    void Load(std::string unitId, AdFormat format) override {
        loads.push_back(unitId);
        formats.push_back(format);
        loaded.erase(unitId);
    }
    bool IsLoaded(std::string_view unitId) const override { return loaded.count(std::string(unitId)) > 0; }
    // Showing uses up the loaded ad, so a second show of the same unit fails until a test inserts
    // it again. A refused call leaves `shows` untouched, which lets tests read that list as the
    // ads that really started.
    bool Show(std::string_view unitId) override {
        if (!IsLoaded(unitId) || showing) return false;
        loaded.erase(std::string(unitId));
        shows.emplace_back(unitId);
        showing = true;
        return true;
    }
    bool IsShowing() const override { return showing; }
    void Tick(double) override {}

    // Delivers the reward notice alone: the ad still counts as showing until `Close`, so a test
    // can look at the state between the two.
    void Earn(const std::string& unit) {
        if (callbacks_.earnedReward) callbacks_.earnedReward(unit);
    }
    // `showing` is cleared before the notice goes out, so a handler that asks for or starts
    // another ad no longer finds this one in the way.
    void Close(const std::string& unit) {
        showing = false;
        if (callbacks_.closed) callbacks_.closed(unit);
    }
    // Kept apart from `Initialize`, which only counts, so a test can check what was requested
    // before the service reported ready.
    void Initialized() {
        if (callbacks_.initialized) callbacks_.initialized();
    }

    int initializeCalls = 0;
    std::vector<std::string> loads;
    std::vector<AdFormat> formats;
    std::vector<std::string> shows;
    std::set<std::string> loaded;
    bool showing = false;
};

class GoogleAdsManagerTest : public RunFixture {
protected:
    // The base fixture comes first, and the seams are reset before this test's own handlers go in,
    // since a later reset would drop them. The short unit ids replace the static ones, so the
    // request lists can be compared by name.
    void SetUp() override {
        RunFixture::SetUp();
        EconomySeams::Reset();
        alerts.Start();
        GoogleAdsManager::wjsaudId = "inter";
        GoogleAdsManager::ticketUnitId = "ticket";
        GoogleAdsManager::silverBoxUnitId = "silver";
        GoogleAdsManager::reviveUnitId = "revive";
        GoogleAdsManager::plusDiaUnitId = "plusdia";
        GoogleAdsManager::rewardDiaUnitId = "rewarddia";
        auto& seams = EconomySeams::Get();
        seams.addTicket = [this](int n) { tickets += n; };
        seams.silverBoxGift = [this] { ++silverGifts; };
        seams.diamondGift = [this] { ++diamondGifts; };
    }
    void TearDown() override {
        // The handlers capture `this`, so they are removed while the fixture is still alive.
        EconomySeams::Reset();
        RunFixture::TearDown();
    }

    // A manager over `provider` whose first frame (the set-up) has run.
    GoogleAdsManager* MakeManager(std::shared_ptr<AdProvider> provider) {
        GoogleAdsManager* ads = GoogleAdsManager::Create(std::move(provider));
        // Creating the manager is not enough: its requests go out on the first frame, and without
        // this step `loads` would still be empty.
        Step();
        return ads;
    }

    AlertManager alerts;
    // Adds up the amounts granted, while the two gift counters below count calls.
    int tickets = 0;
    int silverGifts = 0;
    int diamondGifts = 0;
};

}  // namespace

TEST_F(GoogleAdsManagerTest, SetUpRequestsTheFiveRewardedAdsInOrderAndTheInterstitialOnceReady) {
    auto fake = std::make_shared<FakeAds>();
    GoogleAdsManager* ads = MakeManager(fake);
    EXPECT_EQ(GoogleAdsManager::instance.Get(), ads);
    EXPECT_EQ(fake->initializeCalls, 1);
    // The whole list is compared, so this also proves that the interstitial has not been requested
    // yet.
    EXPECT_EQ(fake->loads, (std::vector<std::string>{"ticket", "revive", "silver", "plusdia", "rewarddia"}));
    fake->Initialized();
    ASSERT_EQ(fake->loads.size(), 6u);
    EXPECT_EQ(fake->loads.back(), "inter");
    EXPECT_EQ(fake->formats.back(), AdFormat::Interstitial);
}

TEST_F(GoogleAdsManagerTest, WithNoAdsEveryRewardIsGrantedAtOnceAndNoInterstitialShows) {
    auto fake = std::make_shared<FakeAds>();
    GoogleAdsManager* ads = MakeManager(fake);
    // Set only after the set-up has made its requests; `loadsBefore` then holds those, and the
    // later comparison covers the show calls alone.
    SaveKeys::SaveNoAds(true);
    const size_t loadsBefore = fake->loads.size();
    EXPECT_TRUE(ads->ShowRewardedAd());
    EXPECT_EQ(tickets, 5);
    EXPECT_TRUE(ads->ShowSilverRewardedAd());
    EXPECT_EQ(silverGifts, 1);
    EXPECT_TRUE(ads->ShowRewardDiaRewardedAd());
    EXPECT_EQ(diamondGifts, 1);
    fake->loaded.insert("inter");
    // One call would prove little, as the interstitial is skipped by chance anyway. At odds of
    // 0.6, fifty skips in a row by luck have a chance of 0.4 to the 50th, about 1e-20.
    for (int i = 0; i < 50; ++i) ads->AdsShow();
    EXPECT_TRUE(fake->shows.empty());
    EXPECT_EQ(fake->loads.size(), loadsBefore);  // no ad involved at all
    EXPECT_FALSE(alerts.IsOpen());
}

TEST_F(GoogleAdsManagerTest, AnAdNotLoadedGrantsNothingAndStartsANewLoad) {
    auto fake = std::make_shared<FakeAds>();
    GoogleAdsManager* ads = MakeManager(fake);
    // Drops the set-up's five requests, so the list compared below holds only what the refused
    // show asked for.
    fake->loads.clear();
    EXPECT_FALSE(ads->ShowSilverRewardedAd());
    EXPECT_EQ(silverGifts, 0);
    EXPECT_EQ(fake->loads, std::vector<std::string>{"silver"});
    EXPECT_TRUE(fake->shows.empty());
    EXPECT_EQ(alerts.infoText, GoogleAdsManager::kNotReadyMessage);
}

TEST_F(GoogleAdsManagerTest, TheRewardComesOnlyWhenEarnedAndEveryCloseRequestsTheNextAd) {
    auto fake = std::make_shared<FakeAds>();
    GoogleAdsManager* ads = MakeManager(fake);
    fake->loaded.insert("ticket");
    EXPECT_TRUE(ads->ShowRewardedAd());
    EXPECT_EQ(fake->shows, std::vector<std::string>{"ticket"});
    EXPECT_EQ(tickets, 0);  // not before the player earned it
    // Cleared before the reward rather than before the close, so the single entry expected below
    // also shows that earning requests nothing by itself.
    fake->loads.clear();
    fake->Earn("ticket");
    EXPECT_EQ(tickets, 5);
    fake->Close("ticket");
    EXPECT_EQ(fake->loads, std::vector<std::string>{"ticket"});

    // Closed early: no reward, and again a new ad.
    fake->loaded.insert("rewarddia");
    fake->loads.clear();
    EXPECT_TRUE(ads->ShowRewardDiaRewardedAd());
    fake->Close("rewarddia");
    EXPECT_EQ(diamondGifts, 0);
    EXPECT_EQ(fake->loads, std::vector<std::string>{"rewarddia"});

    // A closed interstitial asks for the next interstitial.
    fake->Initialized();
    // The ready notice has just requested an interstitial; without this clear the list would hold
    // two entries.
    fake->loads.clear();
    fake->Close("inter");
    EXPECT_EQ(fake->loads, std::vector<std::string>{"inter"});
}

TEST_F(GoogleAdsManagerTest, TheExtraDiamondAdPaysFifteenAtTheEndOfARun) {
    auto fake = std::make_shared<FakeAds>();
    MakeManager(fake);
    StageController* stage = MakeStage();
    Run(0.1);
    // Read after the run has started, so the check measures only what the ad adds to the balance.
    const float before = DataManager::playerData.diamond;
    fake->loaded.insert("plusdia");
    RunSeams::Get().showDiamondAd();  // the end panel's button
    ASSERT_EQ(fake->shows, std::vector<std::string>{"plusdia"});
    fake->Earn("plusdia");
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, before + 15);
    EXPECT_EQ(stage->outcome.diamondsPaid, 15);
}

TEST_F(GoogleAdsManagerTest, LeavingARunShowsALoadedInterstitialAboutSixTimesInTen) {
    auto fake = std::make_shared<FakeAds>();
    GoogleAdsManager* ads = MakeManager(fake);
    int shown = 0;
    const int trials = 2000;
    for (int i = 0; i < trials; ++i) {
        fake->loaded.insert("inter");
        // No close is delivered in this loop, and the fake refuses to show over a playing ad, so
        // without this reset only the first show would count.
        fake->showing = false;
        const size_t before = fake->shows.size();
        ads->AdsShow();
        shown += fake->shows.size() > before ? 1 : 0;
    }
    // Of 2000 trials about 1200 should show, and 1120 to 1280 pass. The standard deviation of the
    // share is about 0.011, so the margin is over three and a half of them and chance failures are
    // rare.
    EXPECT_NEAR(static_cast<double>(shown) / trials, 0.6, 0.04);

    // Not loaded: a new one is requested instead, about as often.
    fake->loaded.clear();
    fake->loads.clear();
    for (int i = 0; i < trials; ++i) ads->AdsShow();
    EXPECT_NEAR(static_cast<double>(fake->loads.size()) / trials, 0.6, 0.04);
}

TEST_F(GoogleAdsManagerTest, ASecondManagerStaysInert) {
    auto first = std::make_shared<FakeAds>();
    auto second = std::make_shared<FakeAds>();
    GoogleAdsManager* a = MakeManager(first);
    GoogleAdsManager* b = MakeManager(second);
    EXPECT_EQ(GoogleAdsManager::instance.Get(), a);
    EXPECT_NE(a, b);
    // Its first frame has run too, so the second provider was passed over, not merely not reached
    // yet.
    EXPECT_EQ(second->initializeCalls, 0);
    EXPECT_TRUE(second->loads.empty());
}

TEST_F(GoogleAdsManagerTest, DesktopStandInPlaysInRealTimeUnderTheOverlay) {
    auto desktop = std::make_shared<DesktopAdProvider>();
    desktop->SetLoadDelay(0.2);
    desktop->SetShowSeconds(3.0);
    GoogleAdsManager* ads = MakeManager(desktop);
    AdOverlay* overlay = BuildAdOverlay(*ads);
    Time::SetTimeScale(0.0f);  // as under the revive offer: ads must not wait for game time
    // Longer than the 0.2 s load delay, so the set-up's ads have arrived.
    StepSeconds(0.3);
    ASSERT_TRUE(desktop->IsLoaded("ticket"));
    EXPECT_FALSE(overlay->shown);

    ASSERT_TRUE(ads->ShowRewardedAd());
    Step();
    EXPECT_TRUE(overlay->shown);
    EXPECT_TRUE(overlay->panel->activeSelf());
    EXPECT_EQ(overlay->secondsString, "3초");
    EXPECT_EQ(overlay->noteString, "끝까지 보면 보상이 지급됩니다");
    StepSeconds(1.5);
    // About 1.5 s of the 3 remain, and the text reads 2.
    EXPECT_EQ(overlay->secondsString, "2초");
    EXPECT_EQ(tickets, 0);
    // Together with the 1.5 s before, this makes 3.1 s, just past the ad's 3.0 s.
    StepSeconds(1.6);
    EXPECT_EQ(tickets, 5);
    EXPECT_FALSE(overlay->shown);
    EXPECT_FALSE(overlay->panel->activeSelf());

    // Skipped on the overlay: no reward, and the next ad loads.
    StepSeconds(0.3);
    ASSERT_TRUE(ads->ShowRewardedAd());
    Step();
    overlay->Skip();
    StepSeconds(0.3);
    // Still the 5 from the ad watched to its end, so the skipped one added nothing.
    EXPECT_EQ(tickets, 5);
    EXPECT_FALSE(overlay->shown);
    EXPECT_TRUE(desktop->IsLoaded("ticket"));
}

TEST_F(GoogleAdsManagerTest, TheBackKeySkipsAPlayingAdBeforeAnyPanelUnderIt) {
    auto desktop = std::make_shared<DesktopAdProvider>();
    desktop->SetLoadDelay(0.2);
    desktop->SetShowSeconds(3.0);
    GoogleAdsManager* ads = MakeManager(desktop);
    BuildAdOverlay(*ads);
    StepSeconds(0.3);
    UIPanelInfo shop;  // a panel open under the ad
    shop.OnToggle();
    ASSERT_TRUE(ads->ShowRewardedAd());
    Step();
    ASSERT_TRUE(desktop->IsShowing());
    // The first press must reach only the ad: the shop panel under it stays open and no alert
    // appears.
    game_->ABBPanel();  // what the skip button does: no reward
    StepSeconds(0.1);
    EXPECT_FALSE(desktop->IsShowing());
    EXPECT_EQ(tickets, 0);
    EXPECT_TRUE(shop.toggle);
    EXPECT_FALSE(alerts.IsOpen());
    game_->ABBPanel();  // no ad now: the panel closes
    EXPECT_FALSE(shop.toggle);
}

TEST_F(GoogleAdsManagerTest, UnitIdsComeFromTheShippedSettings) {
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
    // Emptied so that the name given in `SetUp` cannot pass for a loaded id. If the settings did
    // not fill it, the empty string would turn up in the set.
    GoogleAdsManager::reviveUnitId.clear();
    EXPECT_TRUE(GoogleAdsManager::LoadUnitIds());
    const std::set<std::string> ids{GoogleAdsManager::wjsaudId,        GoogleAdsManager::ticketUnitId,
                                    GoogleAdsManager::silverBoxUnitId, GoogleAdsManager::reviveUnitId,
                                    GoogleAdsManager::plusDiaUnitId,   GoogleAdsManager::rewardDiaUnitId};
    EXPECT_EQ(ids.size(), 6u);  // six different, none empty
    // Needed beside the size check, because five ids and one empty string would also make six
    // different entries.
    EXPECT_EQ(ids.count(""), 0u);
}
